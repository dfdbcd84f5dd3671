#include "phones/question/PhonePicture.h"

#include "base_reading/io/Errors.h"
#include "question_base/picture/Bitmap.h"

#include <QBuffer>

#include <algorithm>

namespace phones {
namespace {

constexpr int JpegQualityStep = 15;

QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        throw GameFailure(QStringLiteral("Не удалось подготовить картинку вопроса для телефона"));
    return bytes;
}

QImage shrunk(const QImage& image, int side) {
    if (image.width() <= side && image.height() <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

PhonePicture phonePicture(const QImage& image) {
    // The panel shows every picture without transparency (ImageBox::setPicture).
    QImage fitted = shrunk(image.convertToFormat(QImage::Format_RGB32), MaxPictureSide);
    const QByteArray png = encoded(fitted, "PNG");
    int quality = JpegQuality;
    QByteArray jpeg = encoded(fitted, "JPEG", quality);
    if (png.size() <= jpeg.size() && png.size() <= MaxPictureBytes)
        return {png, "image/png"};
    // Each round lowers the quality until it reaches the lowest, then takes a quarter off each
    // side; a JPEG of a few pixels takes a few hundred bytes, so the rounds end.
    while (jpeg.size() > MaxPictureBytes) {
        if (quality > LowestJpegQuality)
            quality = std::max(quality - JpegQualityStep, LowestJpegQuality);
        else
            fitted = shrunk(fitted, std::max(1, std::max(fitted.width(), fitted.height()) * 3 / 4));
        jpeg = encoded(fitted, "JPEG", quality);
    }
    return {jpeg, "image/jpeg"};
}

QuestionPicture readQuestionPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    try {
        return {phonePicture(loadBitmap(path)), {}};
    } catch (const GameFailure& failure) {
        return {std::nullopt, failure.message()};
    }
}

} // namespace phones
