/*
 * Collects a picture's bytes from hexadecimal or binary input and decides from its headers alone
 * whether it may be shown. The reader appends data to a Picture, and mayShow then picks the check
 * for the picture's kind. Each check reads fixed offsets only after testing the length, and
 * refuses sizes beyond the shared limits, so no pixels are decoded here.
 */
#include "rtf_core/PictureData.h"

#include "rtf_core/HexDigit.h"

#include <QtEndian>

#include <cstdlib>

namespace rtf {

namespace {

// Taking 64-bit sides keeps the product from overflowing. The area limit bites before both sides
// reach theirs: 16384 by 4096 passes, 16384 by 4097 does not.
bool isSaneSize(qint64 width, qint64 height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

// None of these four readers checks bounds, so the caller must know that the bytes at the offset
// exist.
quint32 readLE32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
quint16 readLE16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 readBE32(const QByteArray& data, qsizetype at) {
    return qFromBigEndian<quint32>(data.constData() + at);
}
quint16 readBE16(const QByteArray& data, qsizetype at) {
    return qFromBigEndian<quint16>(data.constData() + at);
}

} // namespace

// A digit without a partner waits in pendingNibble_ for the next call, so a byte may be split
// between tokens: "8" and then "9" give 0x89. Other characters, such as line breaks, are passed
// over.
void Picture::appendHexDigits(QByteArrayView text) {
    for (char c : text) {
        const int value = hexDigitValue(c);
        if (value < 0)
            continue;
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
        } else {
            data.append(char(pendingNibble_ * 16 + value));
            pendingNibble_ = -1;
        }
    }
}

// Drops an unpaired digit, which would otherwise join the first digit after the binary bytes.
void Picture::appendBinary(QByteArrayView bytes) {
    pendingNibble_ = -1;
    data.append(bytes);
}

QSize pngSize(const QByteArray& data) {
    // The 24 bytes are the signature (8), the chunk's length and type (4 each), and the width and
    // height (4 each).
    if (data.size() < 24 || !data.startsWith("\x89PNG\r\n\x1a\n") || data.mid(12, 4) != "IHDR")
        return {};
    const quint32 width = readBE32(data, 16);
    const quint32 height = readBE32(data, 20);
    if (!isSaneSize(width, height))
        return {};
    return QSize(int(width), int(height));
}

// Walks the markers up to the first start-of-frame, which holds the dimensions.
QSize jpegSize(const QByteArray& data) {
    if (data.size() < 4 || uchar(data[0]) != 0xFF || uchar(data[1]) != 0xD8)
        return {};
    qsizetype at = 2;
    while (at + 3 < data.size()) {
        if (uchar(data[at]) != 0xFF)
            return {};
        const uchar marker = uchar(data[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const quint16 length = readBE16(data, at + 2);
        // The three codes left out lie in the same range but begin other segments.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > data.size())
                return {};
            const quint16 height = readBE16(data, at + 5);
            const quint16 width = readBE16(data, at + 7);
            return isSaneSize(width, height) ? QSize(width, height) : QSize();
        }
        // The length counts its own two bytes, so a smaller one is damaged.
        if (length < 2)
            return {};
        at += 2 + length;
    }
    return {};
}

std::optional<qint64> bitmapPixelOffset(const QByteArray& data) {
    if (data.size() < 12)
        return std::nullopt;
    const quint32 headerSize = readLE32(data, 0);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 colours = 0;
    int paletteEntrySize = 4;
    bool bitFields = false;
    // The short header has 16-bit sides and palette entries of three bytes, not four.
    if (headerSize == 12) {
        width = readLE16(data, 4);
        height = readLE16(data, 6);
        bitCount = readLE16(data, 10);
        paletteEntrySize = 3;
    } else if (headerSize >= 40 && data.size() >= 40) {
        width = qint32(readLE32(data, 4));
        // A negative height means rows stored top down. Widening before abs keeps the lowest
        // 32-bit value from overflowing.
        height = std::abs(qint64(qint32(readLE32(data, 8))));
        bitCount = readLE16(data, 14);
        colours = readLE32(data, 32);
        bitFields = headerSize == 40 && (readLE32(data, 16) == 3 || readLE32(data, 16) == 6);
    } else {
        return std::nullopt;
    }
    if (!isSaneSize(width, height) || bitCount <= 0 || bitCount > 32)
        return std::nullopt;
    // Zero stands for a full palette: 16 entries at 4 bits, 256 at 8.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    if (colours > 256)
        return std::nullopt;
    // The first 14 bytes are the BMP file header, which the data itself lacks. A 40-byte header at
    // 8 bits with a full palette gives 14 + 40 + 1024 = 1078.
    const qint64 offset =
        14 + qint64(headerSize) + qint64(colours) * paletteEntrySize + (bitFields ? 12 : 0);
    if (offset > data.size() + 14)
        return std::nullopt;
    return offset;
}

std::optional<RowLayout> windowsBitmapRows(const Picture& picture) {
    if (!isSaneSize(picture.width, picture.height) || picture.planes != 1)
        return std::nullopt;
    if (picture.bitsPerPixel != 1 && picture.bitsPerPixel != 24 && picture.bitsPerPixel != 32)
        return std::nullopt;
    const qint64 rowBytes = (qint64(picture.width) * picture.bitsPerPixel + 7) / 8;
    // Without a given width in bytes, rows are padded to an even length: 3 pixels at 24 bits take
    // 9 bytes and a stride of 10.
    const qint64 stride = picture.widthBytes > 0 ? picture.widthBytes : (rowBytes + 1) / 2 * 2;
    if (stride < rowBytes || stride * picture.height > picture.data.size())
        return std::nullopt;
    return RowLayout{rowBytes, stride};
}

bool mayShow(const Picture& picture) {
    switch (picture.kind) {
    case PictureKind::Png:
        return pngSize(picture.data).isValid();
    case PictureKind::Jpeg:
        return jpegSize(picture.data).isValid();
    case PictureKind::DeviceIndependentBitmap:
        return bitmapPixelOffset(picture.data).has_value();
    case PictureKind::WindowsBitmap:
        return windowsBitmapRows(picture).has_value();
    case PictureKind::Unknown:
    case PictureKind::Metafile:
        return false;
    }
    return false;
}

} // namespace rtf
