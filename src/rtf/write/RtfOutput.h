#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace rtf {

// RTF as it is written: groups, control words, text in escapes and hexadecimal data. Readers
// ignore line breaks in RTF, and some refuse lines of 256 characters or more, so a line break
// goes in whenever the next piece would make the line too long; it falls between pieces,
// never inside a control word or an escape.
class RtfOutput {
public:
    static constexpr qsizetype MaxLineLength = 255;

    void reserve(qsizetype size);

    void openGroup();
    void closeGroup();
    // Opens "{\*\name": a destination that readers who do not know it skip whole.
    void openIgnorableGroup(const char* name);
    void word(const char* name);
    void word(const char* name, int parameter);
    // Windows-1251 characters as \'hh, every other character as \uN with a "?" for readers
    // without Unicode; tabs and line separators as their control words.
    void text(QStringView text);
    // A raw \'hh, for the bytes that count and place characters in a list level's text.
    void hexEscape(unsigned char byte);
    void hexData(QByteArrayView bytes);
    // Ends the line here unless it is empty, so that paragraphs start on lines of their own.
    void endLine();

    QByteArray take();

private:
    void append(QByteArrayView piece);
    void appendWord(QByteArrayView piece);
    void closeWord();
    void appendPlainText(QStringView text);
    void unicodeEscape(char16_t unit);
    void breakLineFor(qsizetype length);
    // Makes room for length more bytes and gives the place where they go.
    char* room(qsizetype length);
    qsizetype lineLength() const { return size_ - lineStart_; }

    // The first size_ bytes are written; the rest is room for what follows.
    QByteArray bytes_;
    qsizetype size_ = 0;
    qsizetype lineStart_ = 0;
    // The last control word needs a space before text, which would otherwise continue it.
    bool wordOpen_ = false;
};

} // namespace rtf
