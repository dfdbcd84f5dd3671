/*
 * Turns the bytes of an RTF picture into a QImage and works out the size at which it is shown.
 * decodePicture chooses a decoder by the picture's kind: PNG and JPEG go to Qt's readers, a DIB is
 * first given a file header, and a Windows bitmap is copied row by row. Each decoder starts from a
 * size, pixel offset or row layout and gives a null image when there is none, before it touches
 * any pixels.
 */
#include "rtf/document/Pictures.h"

#include "rtf/document/Formats.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace rtf {

namespace {

QImage decodeWithReader(const QByteArray& data, const char* format, QSize headerSize) {
    if (!headerSize.isValid())
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The reader has to agree with the size taken from the header before any pixels are decoded; a
    // mismatch gives a null image.
    if (reader.size() != headerSize)
        return {};
    return reader.read();
}

// RTF stores a DIB without the file header a BMP reader expects; build one in front.
QImage decodeDeviceIndependentBitmap(const QByteArray& data) {
    const std::optional<qint64> offset = bitmapPixelOffset(data);
    if (!offset)
        return {};
    QByteArray file;
    file.reserve(14 + data.size());
    file.append("BM");
    char field[4];
    qToLittleEndian<quint32>(quint32(14 + data.size()), field);
    file.append(field, 4);
    file.append(4, '\0');
    // A BMP file counts this offset from its first byte, so the value has to include the 14 header
    // bytes already.
    qToLittleEndian<quint32>(quint32(*offset), field);
    file.append(field, 4);
    file.append(data);
    return QImage::fromData(file, "BMP");
}

// A Windows 3 device-dependent bitmap: raw rows described only by the \wbm words.
QImage decodeWindowsBitmap(const Picture& picture) {
    const std::optional<RowLayout> rows = windowsBitmapRows(picture);
    if (!rows)
        return {};
    const QImage::Format format = picture.bitsPerPixel == 1    ? QImage::Format_Mono
                                  : picture.bitsPerPixel == 24 ? QImage::Format_BGR888
                                                               : QImage::Format_RGB32;
    QImage image(picture.width, picture.height, format);
    if (image.isNull())
        return {};
    if (format == QImage::Format_Mono)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Rows lie stride bytes apart in the data but are padded differently in the QImage, so they
    // are copied one by one: three 24-bit pixels are 9 bytes, while their scan line takes 12.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.data.constData() + y * rows->stride, rows->rowBytes, image.scanLine(y));
    return image;
}

} // namespace

QImage decodePicture(const Picture& picture) {
    switch (picture.kind) {
    case PictureKind::Png:
        return decodeWithReader(picture.data, "png", pngSize(picture.data));
    case PictureKind::Jpeg:
        return decodeWithReader(picture.data, "jpeg", jpegSize(picture.data));
    case PictureKind::DeviceIndependentBitmap:
        return decodeDeviceIndependentBitmap(picture.data);
    case PictureKind::WindowsBitmap:
        return decodeWindowsBitmap(picture);
    case PictureKind::Unknown:
    case PictureKind::Metafile:
        return {};
    }
    return {};
}

// Each axis is worked out alone: a goal, in twips, replaces the image's own size, and the scale is
// a percentage. A goalWidth of 1500 with scaleX 50 gives 1500 / 15 * 50 / 100 = 50 pixels.
QSizeF displaySize(const Picture& picture, QSize imageSize) {
    const double width =
        picture.goalWidth > 0 ? picture.goalWidth / TwipsPerPixel : imageSize.width();
    const double height =
        picture.goalHeight > 0 ? picture.goalHeight / TwipsPerPixel : imageSize.height();
    return QSizeF(width * picture.scaleX / 100.0, height * picture.scaleY / 100.0);
}

} // namespace rtf
