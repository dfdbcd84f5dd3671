/*
 * Turns BMP bytes into a QImage in two steps: the headers are checked by hand, then Qt's bmp
 * reader decodes the bytes. A failure in either step ends in InvalidBitmapError, so a caller never
 * gets a null image. Loading from a path takes the same route with the whole file's bytes.
 */
#include "controls/Bitmap.h"

#include "controls/InputFile.h"
#include "game/Errors.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

namespace {

// Area and edge are limited apart: 32768 by 1024 just meets both limits, 32768 by 1025 fails on
// area alone.
constexpr qint64 MaxPixels = 32LL * 1024 * 1024;
constexpr int MaxEdge = 32768;

// Reads width bytes from the highest down, so 28 00 00 00 gives 40. The caller makes sure that at
// + width stays within bytes.
std::uint32_t littleEndian(QByteArrayView bytes, qsizetype at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Checks the file and information headers before the decoder sees them, so that a header
// claiming a huge picture is refused rather than allocated.
bool hasSaneHeader(QByteArrayView bytes) {
    constexpr qsizetype FileHeaderSize = 14;
    if (bytes.size() < FileHeaderSize + 12 || !bytes.startsWith("BM"))
        return false;
    const std::uint32_t infoSize = littleEndian(bytes, FileHeaderSize, 4);
    qint64 width = 0;
    qint64 height = 0;
    // The 12-byte header keeps its sizes as unsigned 16-bit numbers; the longer ones keep signed
    // 32-bit numbers, at other offsets.
    if (infoSize == 12) {
        width = littleEndian(bytes, FileHeaderSize + 4, 2);
        height = littleEndian(bytes, FileHeaderSize + 6, 2);
    } else if (infoSize >= 40 && bytes.size() >= FileHeaderSize + 16) {
        width = std::int32_t(littleEndian(bytes, FileHeaderSize + 4, 4));
        height = std::int32_t(littleEndian(bytes, FileHeaderSize + 8, 4));
    } else {
        return false;
    }
    // A negative height marks rows stored from the top down, so only its magnitude counts; a
    // negative width is refused below.
    height = std::llabs(height);
    return width > 0 && height > 0 && width <= MaxEdge && height <= MaxEdge &&
           width * height <= MaxPixels;
}

} // namespace

QImage decodeBitmap(QByteArrayView bytes) {
    if (!hasSaneHeader(bytes))
        throw InvalidBitmapError();
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw InvalidBitmapError();
    return image;
}

QImage loadBitmap(const QString& path) { return decodeBitmap(readWholeFile(path)); }
