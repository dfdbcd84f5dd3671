#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace rtf {

enum class TokenType {
    End,
    GroupStart,
    GroupEnd,
    ControlWord,
    ControlSymbol,
    Text,
    HexByte,
    Binary
};

struct Token {
    TokenType type = TokenType::End;
    // Letters of a control word; empty for a word too long to be one we know.
    QByteArrayView name;
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    // A run of text bytes, or the data that follows \binN.
    QByteArrayView data;
    unsigned char byte = 0;
};

// Splits RTF bytes into tokens without interpreting them. Every token is produced in time
// proportional to the bytes it covers, so hostile input cannot make reading slower than linear.
class Tokenizer {
public:
    static constexpr qsizetype MaxWordLength = 32;
    // How much of the input appendTextRun() makes room for at a time.
    static constexpr qsizetype SliceLength = 64 * 1024;

    explicit Tokenizer(QByteArrayView bytes) : bytes_(bytes) {}

    Token next();

    // Appends the text that follows, its \'hh escapes decoded, up to the next group, control word
    // or symbol, and skips past it: exactly the bytes that next() would hand over one token at a
    // time, without a token for each escape. Line breaks and zero bytes are left out, as next()
    // leaves them out.
    void appendTextRun(QByteArray& out);

private:
    Token readControl();
    Token readText();
    void readParameter(Token& token);

    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

} // namespace rtf
