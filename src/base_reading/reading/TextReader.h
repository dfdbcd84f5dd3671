#pragma once

#include "base_reading/io/ByteSource.h"

#include <QByteArray>
#include <cstdint>

// Reads a question base by the rules of the game's text input: numbers, whole lines of text
// and line skips over 8-bit bytes. The end of the input is the physical end or a Ctrl-Z.
class TextReader {
public:
    explicit TextReader(ByteSource& source);

    // Skips codes up to 32, then reads one token of at most 32 characters as a 32-bit integer:
    // decimal with an optional sign, or hexadecimal after "$", "x", "X", "0x" or "0X". Gives 0
    // at the end of the input. Throws FileInputError 106 for any other token.
    std::int32_t readNumber();

    // The rest of the line, without its line end; a CR that does not end a line is dropped.
    QByteArray readLine();

    // Skips up to and including the next LF.
    void skipLine();

    // How many bytes of the input have been consumed, so that a caller can tell the line a read
    // stood on.
    qsizetype offset() const { return consumed_ + position_; }

    // The line, counted from 1, that the next read starts on; a failing number leaves it at the
    // line of its token, so that a load can name the line it stopped on.
    int line() const { return line_; }

    static constexpr int MaxTokenLength = 32;
    static constexpr char EndOfFileMark = 26;

private:
    int peek();
    bool refill();

    ByteSource& source_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    qsizetype end_ = 0;
    qsizetype consumed_ = 0;
    int line_ = 1;
    bool exhausted_ = false;
};

// The value of a number token, or nothing when the token is not a number.
bool parseNumberToken(QByteArrayView token, std::int32_t& value);
