/*
 * Converts between Windows-1251 bytes and UTF-16 characters over three ranges: ASCII maps to
 * itself, bytes from 0xC0 differ from their letters by a fixed offset, and those between go
 * through one table. Decoding indexes that table and encoding searches it, so both directions
 * follow the same list.
 */
#include "rtf_core/Windows1251.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace rtf {

namespace {

// The characters of bytes 0x80 to 0xBF; 0 marks 0x98, which stands for none. From 0xC0 on the
// code page holds А to я in Unicode order.
constexpr std::array<char16_t, 64> upperPunctuationAndLetters = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

constexpr int FirstUpperByte = 0x80;
constexpr int FirstLetterByte = 0xC0;
constexpr char16_t FirstLetter = 0x0410;
constexpr char16_t LastLetter = 0x044F;

char16_t windows1251Character(unsigned char byte) {
    if (byte < FirstUpperByte)
        return byte;
    // Byte 0xE0 gives 0x0410 + 0x20 = 0x0430.
    if (byte >= FirstLetterByte)
        return char16_t(FirstLetter + (byte - FirstLetterByte));
    const char16_t character = upperPunctuationAndLetters[byte - FirstUpperByte];
    return character != 0 ? character : char16_t(byte);
}

} // namespace

int windows1251Byte(char16_t character) {
    // Zero returns here, so the search below never meets it and cannot match the table's 0 marker.
    if (character < FirstUpperByte)
        return character;
    if (character >= FirstLetter && character <= LastLetter)
        return FirstLetterByte + (character - FirstLetter);
    const auto found =
        std::find(upperPunctuationAndLetters.begin(), upperPunctuationAndLetters.end(), character);
    if (found == upperPunctuationAndLetters.end())
        return -1;
    // The position gives the byte: 0x20AC is at index 8, hence 0x88.
    return FirstUpperByte + int(std::distance(upperPunctuationAndLetters.begin(), found));
}

QString fromWindows1251(QByteArrayView bytes) {
    // One byte makes one character, so the size is known beforehand and the loop fills every
    // place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(windows1251Character(static_cast<unsigned char>(byte)));
    return text;
}

} // namespace rtf
