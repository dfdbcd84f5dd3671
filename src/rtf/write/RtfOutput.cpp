/*
 * Builds RTF in a byte buffer that is kept larger than its contents, with size_ marking where
 * writing goes on. Every piece passes through breakLineFor, which keeps lines within
 * MaxLineLength, and room, which grows the buffer; the writer then moves size_ on itself. A
 * control word leaves wordOpen_ set, and what comes next settles it: plain text and hex data first
 * write a space through closeWord, while a brace, backslash or line break ends the word by itself.
 */
#include "rtf/write/RtfOutput.h"

#include "rtf_core/Windows1251.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace rtf {

namespace {

constexpr QByteArrayView LineBreak = "\r\n";
constexpr char hexDigits[] = "0123456789abcdef";
// "\u-32768?" is the longest escape of a UTF-16 unit.
constexpr qsizetype MaxEscapeLength = 9;
// \'hh
constexpr qsizetype HexEscapeLength = 4;
constexpr int LowestSignedUnit = 0x8000;
// Must hold the backslash, the name and the longest parameter.
constexpr qsizetype MaxWordLength = 48;

// Only 0x20 to 0x7E pass, so appendPlainText can narrow each unit to one byte without loss.
bool isPlain(char16_t c) {
    return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}';
}

} // namespace

// Resizes instead of only reserving capacity, because room measures free space by bytes_.size(). A
// smaller request changes nothing.
void RtfOutput::reserve(qsizetype size) {
    if (size > bytes_.size())
        bytes_.resize(size);
}

QByteArray RtfOutput::take() {
    // Cuts off the unused room past size_, which holds no output.
    bytes_.resize(size_);
    bytes_.squeeze();
    size_ = 0;
    lineStart_ = 0;
    return std::move(bytes_);
}

void RtfOutput::openGroup() {
    append("{");
}

void RtfOutput::closeGroup() {
    append("}");
}

void RtfOutput::openIgnorableGroup(const char* name) {
    append("{\\*");
    word(name);
}

void RtfOutput::word(const char* name) {
    char piece[MaxWordLength] = {'\\'};
    const qsizetype length = qsizetype(qstrlen(name));
    Q_ASSERT(length < MaxWordLength - 1);
    std::copy_n(name, length, piece + 1);
    appendWord(QByteArrayView(piece, length + 1));
}

// Writes name and number as one piece, so "picw" with 640 gives \picw640. The 12 characters kept
// free are the backslash and the 11 of -2147483648.
void RtfOutput::word(const char* name, int parameter) {
    char piece[MaxWordLength] = {'\\'};
    const qsizetype length = qsizetype(qstrlen(name));
    Q_ASSERT(length < MaxWordLength - 12);
    std::copy_n(name, length, piece + 1);
    const auto end = std::to_chars(piece + 1 + length, piece + MaxWordLength, parameter).ptr;
    appendWord(QByteArrayView(piece, end - piece));
}

// Takes the longest plain run in one go, then handles the one character that stopped it. Each
// continue in the switch goes on with the outer loop; only characters without a short form reach
// the code page lookup below it.
void RtfOutput::text(QStringView text) {
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype plainEnd = at;
        while (plainEnd < text.size() && isPlain(text[plainEnd].unicode()))
            ++plainEnd;
        if (plainEnd > at) {
            appendPlainText(text.sliced(at, plainEnd - at));
            at = plainEnd;
            continue;
        }
        const char16_t c = text[at].unicode();
        ++at;
        switch (c) {
        case u'\\':
            append("\\\\");
            continue;
        case u'{':
            append("\\{");
            continue;
        case u'}':
            append("\\}");
            continue;
        case u'\t':
            word("tab");
            continue;
        case QChar::LineSeparator:
            word("line");
            continue;
        default:
            break;
        }
        if (const int byte = windows1251Byte(c); byte >= 0)
            hexEscape(static_cast<unsigned char>(byte));
        else
            unicodeEscape(c);
    }
}

// Its backslash ends an open control word, so no space is written before it.
void RtfOutput::hexEscape(unsigned char byte) {
    breakLineFor(HexEscapeLength);
    char* out = room(HexEscapeLength);
    out[0] = '\\';
    out[1] = '\'';
    out[2] = hexDigits[byte >> 4];
    out[3] = hexDigits[byte & 0xF];
    size_ += HexEscapeLength;
    wordOpen_ = false;
}

// \u takes a signed 16-bit number; a character beyond the BMP is its two surrogates.
void RtfOutput::unicodeEscape(char16_t unit) {
    const int value = unit < LowestSignedUnit ? int(unit) : int(unit) - 2 * LowestSignedUnit;
    char piece[MaxEscapeLength + 1] = {'\\', 'u'};
    char* end = std::to_chars(piece + 2, piece + MaxEscapeLength, value).ptr;
    *end++ = '?';
    append(QByteArrayView(piece, end - piece));
}

// Writes two digits per byte and never splits a pair across lines. An empty line takes 127 bytes,
// 254 characters; when less than a pair fits, count is 0 and the line is broken.
void RtfOutput::hexData(QByteArrayView bytes) {
    closeWord();
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype count = std::min((MaxLineLength - lineLength()) / 2, bytes.size() - at);
        if (count <= 0) {
            // Asking for a full line forces the break, since the current line cannot be empty
            // here.
            breakLineFor(MaxLineLength);
            continue;
        }
        char* out = room(2 * count);
        for (qsizetype i = 0; i < count; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[at + i]);
            *out++ = hexDigits[byte >> 4];
            *out++ = hexDigits[byte & 0xF];
        }
        size_ += 2 * count;
        at += count;
    }
}

void RtfOutput::endLine() {
    if (lineLength() == 0)
        return;
    // The line break also ends an open control word, so the flag is cleared without a space.
    std::memcpy(room(LineBreak.size()), LineBreak.data(), LineBreak.size());
    size_ += LineBreak.size();
    lineStart_ = size_;
    wordOpen_ = false;
}

// Expects only characters that isPlain accepts. A long run is cut wherever the line is full, which
// is harmless because readers ignore the break.
void RtfOutput::appendPlainText(QStringView text) {
    closeWord();
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype count = std::min(MaxLineLength - lineLength(), text.size() - at);
        if (count <= 0) {
            breakLineFor(MaxLineLength);
            continue;
        }
        char* out = room(count);
        for (qsizetype i = 0; i < count; ++i)
            out[i] = char(text[at + i].unicode());
        size_ += count;
        at += count;
    }
}

// Adds a piece that must stay whole on its line. It has to start with a brace or backslash, as
// nothing else here would separate it from an open control word.
void RtfOutput::append(QByteArrayView piece) {
    breakLineFor(piece.size());
    std::memcpy(room(piece.size()), piece.data(), size_t(piece.size()));
    size_ += piece.size();
    wordOpen_ = false;
}

// Room for the space after the word is kept on its line: a line break before it would leave the
// space to be read as text.
void RtfOutput::appendWord(QByteArrayView piece) {
    breakLineFor(piece.size() + 1);
    std::memcpy(room(piece.size()), piece.data(), size_t(piece.size()));
    size_ += piece.size();
    wordOpen_ = true;
}

// The space belongs to the control word and is not shown as text. It always fits, because
// appendWord counted it when it chose the line.
void RtfOutput::closeWord() {
    if (!wordOpen_)
        return;
    *room(1) = ' ';
    ++size_;
    wordOpen_ = false;
}

// Leaves an empty line alone, so a piece never causes a blank line. With 250 characters on the
// line, a piece of 5 still fits and one of 6 starts a new line.
void RtfOutput::breakLineFor(qsizetype length) {
    if (lineLength() + length <= MaxLineLength || lineLength() == 0)
        return;
    std::memcpy(room(LineBreak.size()), LineBreak.data(), LineBreak.size());
    size_ += LineBreak.size();
    lineStart_ = size_;
}

// At least doubles the buffer when it is full, so many small pieces cause few copies. The pointer
// holds only until the next call that may resize, and size_ does not move here.
char* RtfOutput::room(qsizetype length) {
    if (size_ + length > bytes_.size())
        bytes_.resize(std::max(size_ + length, 2 * bytes_.size()));
    return bytes_.data() + size_;
}

} // namespace rtf
