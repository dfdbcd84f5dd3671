#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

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

// What the headers of the picture's data say, read without decoding the pixels. Each is empty
// (or invalid) when the header is damaged or the picture lies beyond the bounds above.
QSize pngSize(const QByteArray& data);
QSize jpegSize(const QByteArray& data);
// Where the pixels of a device-independent bitmap start in a BMP file made of it.
std::optional<qint64> bitmapPixelOffset(const QByteArray& data);
// The bytes of one row of a Windows 3 bitmap and the distance between rows.
struct RowLayout {
    qint64 rowBytes = 0;
    qint64 stride = 0;
};
std::optional<RowLayout> windowsBitmapRows(const Picture& picture);

// False for a picture that cannot show: a kind that is not read, or a header that is refused.
// A picture that passes may still turn out damaged when it is decoded.
bool mayShow(const Picture& picture);

} // namespace rtf
