/*
 * Cuts RTF bytes into tokens, one for each call of next(), which looks at the byte at the read
 * position and leaves runs of text to readText() and whatever follows a backslash to
 * readControl(). The read position is the only state and moves only forward. Names and data taken
 * from the input are views into it, so the bytes must outlive the tokens. An End token from next()
 * means that the input is used up.
 */
#include "rtf/Tokenizer.h"

#include "common/HexDigit.h"

#include <algorithm>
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

// Each byte listed here needs its own case in next(). Without one, readText() would return an
// empty token and not move on, and reading would never end.
bool endsText(char c) {
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == 0;
}

} // namespace

Token Tokenizer::next() {
    while (m_position < m_bytes.size()) {
        const char c = m_bytes[m_position];
        switch (c) {
        case '{':
            ++m_position;
            return tokenOf(TokenType::GroupStart);
        case '}':
            ++m_position;
            return tokenOf(TokenType::GroupEnd);
        case '\\': {
            ++m_position;
            Token token = readControl();
            if (token.type != TokenType::End)
                return token;
            break;
        }
        case '\r':
        case '\n':
        case 0:
            ++m_position;
            break;
        default:
            return readText();
        }
    }
    return Token{};
}

Token Tokenizer::readText() {
    const qsizetype start = m_position;
    while (m_position < m_bytes.size() && !endsText(m_bytes[m_position]))
        ++m_position;
    Token token = tokenOf(TokenType::Text);
    token.data = m_bytes.sliced(start, m_position - start);
    return token;
}

// Returns an End token for a backslash that forms nothing, so the caller carries on.
Token Tokenizer::readControl() {
    if (m_position >= m_bytes.size())
        return Token{};
    const char c = m_bytes[m_position];
    if (isLetter(c)) {
        const qsizetype start = m_position;
        while (m_position < m_bytes.size() && isLetter(m_bytes[m_position]))
            ++m_position;
        Token token = tokenOf(TokenType::ControlWord);
        // A longer word keeps an empty name but is still consumed with its parameter, so its
        // letters do not turn up as text.
        if (m_position - start <= maxWordLength)
            token.name = m_bytes.sliced(start, m_position - start);
        readParameter(token);
        // One space belongs to the control word, further ones are text: "\b  x" gives the word b
        // and the text " x".
        if (m_position < m_bytes.size() && m_bytes[m_position] == ' ')
            ++m_position;
        if (token.name == "bin") {
            const qsizetype left = m_bytes.size() - m_position;
            // A missing or negative length takes nothing, and one past the end takes what is left:
            // \bin5 before the last 3 bytes gives 3. The bytes are skipped whole, since braces and
            // backslashes among them mean nothing.
            const qsizetype length =
                token.hasParameter ? std::clamp<qsizetype>(token.parameter, 0, left) : 0;
            Token binary = tokenOf(TokenType::Binary);
            binary.data = m_bytes.sliced(m_position, length);
            m_position += length;
            return binary;
        }
        return token;
    }
    ++m_position;
    if (c == '\'') {
        // Word processors take the two characters after \' whatever they are, a character that
        // is no hexadecimal digit counting as 0; an escape cut off by the end gives nothing.
        if (m_position + 1 >= m_bytes.size()) {
            m_position = m_bytes.size();
            return Token{};
        }
        const int high = std::max(hexDigitValue(m_bytes[m_position]), 0);
        const int low = std::max(hexDigitValue(m_bytes[m_position + 1]), 0);
        m_position += 2;
        Token token = tokenOf(TokenType::HexByte);
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    // Of an escaped "\r\n" only the first character is taken; next() skips the other, so there is
    // one paragraph end, not two.
    if (c == '\r' || c == '\n') {
        Token token = tokenOf(TokenType::ControlWord);
        token.name = "par";
        return token;
    }
    // Escaped braces and backslashes come out here too, as symbols and not as group tokens.
    Token token = tokenOf(TokenType::ControlSymbol);
    token.symbol = c;
    return token;
}

void Tokenizer::readParameter(Token& token) {
    // Works on a copy, so a minus sign without digits stays in the input as text: "\b-x" gives b
    // and then "-x".
    qsizetype position = m_position;
    bool negative = false;
    if (position < m_bytes.size() && m_bytes[position] == '-') {
        negative = true;
        ++position;
    }
    if (position >= m_bytes.size() || !isDigit(m_bytes[position]))
        return;
    // Saturate instead of overflowing; megabytes of digits still take one pass.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    while (position < m_bytes.size() && isDigit(m_bytes[position])) {
        value = std::min(limit, value * 10 + (m_bytes[position] - '0'));
        ++position;
    }
    if (negative)
        value = -value;
    token.hasParameter = true;
    // The limit lies one above the largest int, so -2147483648 stays exact while 2147483648
    // becomes 2147483647.
    token.parameter = static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    m_position = position;
}

} // namespace rtf
