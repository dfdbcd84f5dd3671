#include "rtf_core/Tokenizer.h"

#include "rtf_core/HexDigit.h"

#include <algorithm>
#include <array>
#include <limits>

namespace rtf {

namespace {

Token tokenOf(TokenType type) {
    Token token;
    token.type = type;
    return token;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What each character counts as in a \'hh escape: its value as a hexadecimal digit, 0 for anything
// else. A table, because text in most code pages is nothing but escapes.
constexpr std::array<unsigned char, 256> EscapeDigits = [] {
    std::array<unsigned char, 256> digits{};
    for (int c = 0; c < 256; ++c)
        digits[size_t(c)] = static_cast<unsigned char>(std::max(hexDigitValue(char(c)), 0));
    return digits;
}();

int escapeDigit(char c) {
    return EscapeDigits[static_cast<unsigned char>(c)];
}

bool endsText(char c) {
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == 0;
}

} // namespace

Token Tokenizer::next() {
    while (position_ < bytes_.size()) {
        const char c = bytes_[position_];
        switch (c) {
        case '{':
            ++position_;
            return tokenOf(TokenType::GroupStart);
        case '}':
            ++position_;
            return tokenOf(TokenType::GroupEnd);
        case '\\': {
            ++position_;
            Token token = readControl();
            if (token.type != TokenType::End)
                return token;
            break;
        }
        case '\r':
        case '\n':
        case 0:
            ++position_;
            break;
        default:
            return readText();
        }
    }
    return Token{};
}

Token Tokenizer::readText() {
    const qsizetype start = position_;
    while (position_ < bytes_.size() && !endsText(bytes_[position_]))
        ++position_;
    Token token = tokenOf(TokenType::Text);
    token.data = bytes_.sliced(start, position_ - start);
    return token;
}

void Tokenizer::appendTextRun(QByteArray& out) {
    const char* const bytes = bytes_.data();
    const qsizetype size = bytes_.size();
    qsizetype position = position_;
    qsizetype written = out.size();
    bool runEnded = false;
    while (!runEnded && position < size) {
        // The run gives at most a byte for each byte it covers, and an escape begun in a slice
        // may take three more: writing into that much room is far cheaper than appending a byte
        // at a time. Room for a slice, not for all that is left, so that the buffer's end does
        // not touch a new page of memory at every run.
        const qsizetype sliceEnd = std::min(size, position + SliceLength);
        out.resize(written + (sliceEnd - position) + 3);
        char* const first = out.data();
        char* write = first + written;
        while (position < sliceEnd) {
            const char c = bytes[position];
            if (c == '\\') {
                // Only a complete \'hh escape belongs to the run; readControl() handles the rest.
                if (position + 3 >= size || bytes[position + 1] != '\'') {
                    runEnded = true;
                    break;
                }
                if (const char byte = char(escapeDigit(bytes[position + 2]) * 16 +
                                           escapeDigit(bytes[position + 3]));
                    byte != 0)
                    *write++ = byte;
                position += 4;
                continue;
            }
            if (c == '{' || c == '}') {
                runEnded = true;
                break;
            }
            if (c == '\r' || c == '\n' || c == 0) {
                ++position;
                continue;
            }
            const qsizetype start = position;
            while (position < sliceEnd && !endsText(bytes[position]))
                ++position;
            write = std::copy(bytes + start, bytes + position, write);
        }
        written = write - first;
    }
    out.resize(written);
    position_ = position;
}

// Returns an End token for a backslash that forms nothing, so the caller carries on.
Token Tokenizer::readControl() {
    if (position_ >= bytes_.size())
        return Token{};
    const char c = bytes_[position_];
    if (isLetter(c)) {
        const qsizetype start = position_;
        while (position_ < bytes_.size() && isLetter(bytes_[position_]))
            ++position_;
        Token token = tokenOf(TokenType::ControlWord);
        if (position_ - start <= MaxWordLength)
            token.name = bytes_.sliced(start, position_ - start);
        readParameter(token);
        if (position_ < bytes_.size() && bytes_[position_] == ' ')
            ++position_;
        if (token.name == "bin") {
            const qsizetype left = bytes_.size() - position_;
            const qsizetype length =
                token.hasParameter ? std::clamp<qsizetype>(token.parameter, 0, left) : 0;
            Token binary = tokenOf(TokenType::Binary);
            binary.data = bytes_.sliced(position_, length);
            position_ += length;
            return binary;
        }
        return token;
    }
    ++position_;
    if (c == '\'') {
        // Word processors take the two characters after \' whatever they are, a character that
        // is no hexadecimal digit counting as 0; an escape cut off by the end gives nothing.
        if (position_ + 1 >= bytes_.size()) {
            position_ = bytes_.size();
            return Token{};
        }
        Token token = tokenOf(TokenType::HexByte);
        token.byte = static_cast<unsigned char>(escapeDigit(bytes_[position_]) * 16 +
                                                escapeDigit(bytes_[position_ + 1]));
        position_ += 2;
        return token;
    }
    if (c == '\r' || c == '\n') {
        Token token = tokenOf(TokenType::ControlWord);
        token.name = "par";
        return token;
    }
    Token token = tokenOf(TokenType::ControlSymbol);
    token.symbol = c;
    return token;
}

void Tokenizer::readParameter(Token& token) {
    qsizetype position = position_;
    bool negative = false;
    if (position < bytes_.size() && bytes_[position] == '-') {
        negative = true;
        ++position;
    }
    if (position >= bytes_.size() || !isDigit(bytes_[position]))
        return;
    // Saturate instead of overflowing; megabytes of digits still take one pass.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    while (position < bytes_.size() && isDigit(bytes_[position])) {
        value = std::min(limit, value * 10 + (bytes_[position] - '0'));
        ++position;
    }
    if (negative)
        value = -value;
    token.hasParameter = true;
    token.parameter = static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    position_ = position;
}

} // namespace rtf
