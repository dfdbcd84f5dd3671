#include "question_base/picture/Bitmap.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/InputFile.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 MaxPixels = 32LL * 1024 * 1024;
constexpr int MaxEdge = 32768;
// The most pixels at 32 bits each, with room for the headers, a palette and colour masks.
constexpr qsizetype MaxFileSize = MaxPixels * 4 + 64 * 1024;

std::uint32_t littleEndian(QByteArrayView bytes, qsizetype at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Checks the file and information headers before the decoder sees them, so that a header
// claiming a huge picture is refused rather than allocated, and so is an uncompressed picture
// whose rows the file does not hold: the decoder would take its missing part as black.
bool hasSaneHeader(QByteArrayView bytes) {
    constexpr qsizetype FileHeaderSize = 14;
    constexpr std::uint32_t Uncompressed = 0;
    constexpr std::uint32_t BitFields = 3;
    if (bytes.size() < FileHeaderSize + 12 || !bytes.startsWith("BM"))
        return false;
    const std::uint32_t infoSize = littleEndian(bytes, FileHeaderSize, 4);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    std::uint32_t compression = Uncompressed;
    if (infoSize == 12) {
        width = littleEndian(bytes, FileHeaderSize + 4, 2);
        height = littleEndian(bytes, FileHeaderSize + 6, 2);
        bitsPerPixel = littleEndian(bytes, FileHeaderSize + 10, 2);
    } else if (infoSize >= 40 && bytes.size() >= FileHeaderSize + 40) {
        width = std::int32_t(littleEndian(bytes, FileHeaderSize + 4, 4));
        height = std::int32_t(littleEndian(bytes, FileHeaderSize + 8, 4));
        bitsPerPixel = littleEndian(bytes, FileHeaderSize + 14, 2);
        compression = littleEndian(bytes, FileHeaderSize + 16, 4);
    } else {
        return false;
    }
    height = std::llabs(height);
    if (width <= 0 || height <= 0 || width > MaxEdge || height > MaxEdge ||
        width * height > MaxPixels)
        return false;
    if (compression != Uncompressed && compression != BitFields)
        return true;
    const qint64 rowSize = (width * bitsPerPixel + 31) / 32 * 4;
    return bytes.size() >= FileHeaderSize + infoSize + rowSize * height;
}

} // namespace

QImage decodeBitmap(QByteArrayView bytes) {
    if (!hasSaneHeader(bytes))
        throw InvalidBitmapError();
    // The decoder reads the caller's bytes where they are rather than a copy of a whole file.
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw InvalidBitmapError();
    return image;
}

QImage loadBitmap(const QString& path) {
    const QByteArray bytes = readFileUpTo(path, MaxFileSize);
    if (bytes.size() > MaxFileSize)
        throw InvalidBitmapError();
    return decodeBitmap(bytes);
}
