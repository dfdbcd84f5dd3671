#include "rtf/write/PictureWords.h"

#include "rtf/write/ParagraphWords.h"
#include "rtf/write/RtfOutput.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

namespace rtf {

namespace {

QImage imageOf(const QTextDocument& document, const QTextImageFormat& format) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    // Images the document loads from files arrive as their encoded bytes; a QPixmap that a
    // window put there converts to a QImage like a QImage itself.
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return resource.value<QImage>();
}

// As Qt lays images out: a size given on one side scales the other in proportion.
QSizeF shownSize(const QTextImageFormat& format, QSizeF imageSize) {
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth) && format.width() > 0;
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight) && format.height() > 0;
    if (hasWidth && hasHeight)
        return {format.width(), format.height()};
    if (hasWidth)
        return {format.width(), format.width() * imageSize.height() / imageSize.width()};
    if (hasHeight)
        return {format.height() * imageSize.width() / imageSize.height(), format.height()};
    return imageSize;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void writePicture(RtfOutput& output, const QTextDocument& document,
                  const QTextImageFormat& format) {
    const QImage image = imageOf(document, format);
    if (image.isNull())
        return;
    const QSizeF size = shownSize(format, image.deviceIndependentSize());
    output.openGroup();
    output.word("pict");
    output.word("pngblip");
    output.word("picw", image.width());
    output.word("pich", image.height());
    output.word("picwgoal", twips(size.width()));
    output.word("pichgoal", twips(size.height()));
    output.hexData(png(image));
    output.closeGroup();
}

} // namespace rtf
