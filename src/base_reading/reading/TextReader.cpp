/*
 * Cuts a byte source into numbers, text lines and line skips through one reused buffer. The
 * reading methods look at bytes through peek, which refills the buffer when it is used up, so a
 * token or line may span two fills. readLine leaves the LF unread and skipLine consumes and counts
 * it, so a caller has to pair them to reach the next line.
 */
#include "base_reading/reading/TextReader.h"

#include "base_reading/io/Errors.h"
#include "rtf_core/HexDigit.h"

namespace {

constexpr qsizetype BufferSize = 64 * 1024;
constexpr int PhysicalEnd = -1;

bool parseHex(QByteArrayView digits, std::uint32_t& pattern) {
    // Eight digits fill 32 bits. Leading zeros count as digits, so "$000000001" is refused.
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    pattern = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return false;
        pattern = pattern << 4 | std::uint32_t(digit);
    }
    return true;
}

bool parseDecimal(QByteArrayView digits, bool negative, std::int32_t& value) {
    if (digits.isEmpty())
        return false;
    // The negative range reaches one further: -2147483648 is read, 2147483648 is refused. Checking
    // after each digit also keeps the 64-bit magnitude from overflowing on long input.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return false;
    }
    value = std::int32_t(negative ? -magnitude : magnitude);
    return true;
}

} // namespace

bool parseNumberToken(QByteArrayView token, std::int32_t& value) {
    bool negative = false;
    if (!token.isEmpty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token = token.sliced(1);
    }
    qsizetype prefix = 0;
    if (token.startsWith("0x") || token.startsWith("0X"))
        prefix = 2;
    else if (token.startsWith('$') || token.startsWith('x') || token.startsWith('X'))
        prefix = 1;
    if (prefix == 0)
        return parseDecimal(token, negative, value);

    std::uint32_t pattern = 0;
    // "$FFFFFFFF" and "-$1" both give -1.
    if (!parseHex(token.sliced(prefix), pattern))
        return false;
    // The digits are a bit pattern; the sign negates it with 32-bit wrap-around.
    value = std::int32_t(negative ? 0u - pattern : pattern);
    return true;
}

TextReader::TextReader(ByteSource& source)
    : source_(source), buffer_(BufferSize, Qt::Uninitialized) {}

bool TextReader::refill() {
    if (exhausted_)
        return false;
    // end_ still holds the size of the spent buffer here, so it must be added before the next read
    // overwrites it. After a full first buffer consumed_ becomes 65536 while position_ returns to
    // 0, and offset() stays the same.
    consumed_ += end_;
    end_ = source_.readSome(buffer_.data(), buffer_.size());
    position_ = 0;
    exhausted_ = end_ == 0;
    return !exhausted_;
}

int TextReader::peek() {
    if (position_ == end_ && !refill())
        return PhysicalEnd;
    // Without the cast a byte of 255 could turn into -1 and pass for PhysicalEnd, and other bytes
    // above 127 could count as blanks.
    return static_cast<unsigned char>(buffer_[position_]);
}

std::int32_t TextReader::readNumber() {
    int c = peek();
    // Ctrl-Z is code 26 and would be skipped as a blank if it were not tested for by itself.
    while (c != PhysicalEnd && c != EndOfFileMark && c <= 32) {
        if (c == '\n')
            ++line_;
        ++position_;
        c = peek();
    }
    // The Ctrl-Z is not consumed, so a further number read gives 0 again.
    if (c == PhysicalEnd || c == EndOfFileMark)
        return 0;

    QByteArray token;
    // A longer run of characters is cut at 32, and the remainder stays unread until the caller
    // skips the line.
    while (c != PhysicalEnd && c > 32 && token.size() < MaxTokenLength) {
        token.append(char(c));
        ++position_;
        c = peek();
    }
    std::int32_t value = 0;
    if (!parseNumberToken(token, value))
        throw FileInputError(FileInputError::InvalidNumericInput);
    return value;
}

QByteArray TextReader::readLine() {
    QByteArray line;
    while (peek() != PhysicalEnd) {
        const char* const data = buffer_.constData();
        qsizetype run = position_;
        while (run < end_ && data[run] != '\n' && data[run] != '\r' && data[run] != EndOfFileMark)
            ++run;
        line.append(data + position_, run - position_);
        position_ = run;
        // The line goes on beyond the buffer: the part so far is kept, and peek fetches more.
        if (run == end_)
            continue;
        if (data[run] == '\n')
            break;
        ++position_; // a CR is never part of the text; a Ctrl-Z ends it and is left out
        if (data[run] == EndOfFileMark)
            break;
    }
    return line;
}

void TextReader::skipLine() {
    while (peek() != PhysicalEnd) {
        const char* const data = buffer_.constData();
        qsizetype run = position_;
        // Stops in front of a Ctrl-Z without consuming it, so the next read also meets the end of
        // the input.
        while (run < end_ && data[run] != '\n' && data[run] != EndOfFileMark)
            ++run;
        position_ = run;
        if (run == end_)
            continue;
        if (data[run] == '\n') {
            ++position_;
            ++line_;
        }
        return;
    }
}
