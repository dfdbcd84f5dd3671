#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace rtf {

enum class PictureKind { Unknown, Png, Jpeg, DeviceIndependentBitmap, WindowsBitmap, Metafile };

// What a \pict group says about its picture, and the picture's bytes.
struct Picture {
    PictureKind kind = PictureKind::Unknown;
    int width = 0;
    int height = 0;
    // Twips; 0 when not given.
    int goalWidth = 0;
    int goalHeight = 0;
    // Percent.
    int scaleX = 100;
    int scaleY = 100;
    int bitsPerPixel = 1;
    int planes = 1;
    int widthBytes = 0;
    QByteArray data;

    void appendHexDigits(QByteArrayView text);
    void appendBinary(QByteArrayView bytes);

private:
    int pendingNibble_ = -1;
};

// The largest picture shown; anything bigger is left out before it is decoded.
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = 64LL * 1024 * 1024;

// A null image for metafiles, damaged data and pictures beyond the bounds above.
QImage decodePicture(const Picture& picture);

// The size in pixels at which the picture is shown.
QSizeF displaySize(const Picture& picture, QSize imageSize);

} // namespace rtf
