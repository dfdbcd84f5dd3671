#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace phones {

// The longest side of a question's picture on a phone, in pixels: sharp on a phone's screen of
// twice as many pixels as CSS pixels, and a small part of what a scanned page takes at its own
// size.
inline constexpr int MaxPictureSide = 1024;
// The most bytes a question's picture takes on its way to a phone: every phone in the room fetches
// it at the same moment, over the room's one Wi-Fi.
inline constexpr qsizetype MaxPictureBytes = 400 * 1024;
// A photo's JPEG quality, and the lowest it goes down to before the picture is made smaller.
inline constexpr int JpegQuality = 85;
inline constexpr int LowestJpegQuality = 40;

// A picture as a phone is sent it.
struct PhonePicture {
    QByteArray bytes;
    // "image/png" or "image/jpeg".
    QByteArray contentType;
};

// The image as the question panel shows it (without transparency), scaled down smoothly to at
// most MaxPictureSide on its longer side, as PNG or as JPEG, whichever is smaller. When both are
// larger than MaxPictureBytes, the JPEG's quality and then its size go down until it fits. Fails
// with a GameFailure when Qt can write neither.
PhonePicture phonePicture(const QImage& image);

// What the phones get of a question's picture.
struct QuestionPicture {
    // None when the question names no picture, or its file cannot be read.
    std::optional<PhonePicture> picture;
    // Why the named file cannot be read, in the words the game's window shows for it; empty when
    // it was read or none is named. The caller shows it as the window shows it; the phones then
    // show the text alone, as the question panel does.
    QString failure;
};

// The picture file at path read as the question panel reads it (loadBitmap), for the phones; an
// empty path names no picture.
QuestionPicture readQuestionPicture(const QString& path);

} // namespace phones
