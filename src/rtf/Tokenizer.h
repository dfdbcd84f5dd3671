#pragma once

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

    explicit Tokenizer(QByteArrayView bytes) : bytes_(bytes) {}

    Token next();

private:
    Token readControl();
    Token readText();
    void readParameter(Token& token);

    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

} // namespace rtf
