/*
 * Converts a question from the editor's model into the exact bytes a save puts on disk.
 * savedQuestion() drives the rest: it tries plain text first, falls back to RTF when those bytes
 * would be read differently, and adds the picture after bitmapBytes() has scaled and flattened it.
 * The outcome depends only on the question, which lets a later save compare bytes to find files it
 * can keep.
 */
#include "question_base/model/SavedFiles.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/TextDecoding.h"
#include "question_base/check/QuestionFiles.h"
#include "rtf/document/RtfReader.h"
#include "rtf/write/RtfWriter.h"

#include <QBuffer>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Plain text that the game would read as RTF, or that the checker would take for broken RTF,
// keeps its look only when written as RTF.
bool readsBackAsPlainText(const QByteArray& bytes) {
    return !rtf::isRtf(bytes) && !questionTextProblem(bytes);
}

} // namespace

QByteArray plainTextBytes(const QTextDocument& document) {
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return encode8Bit(paragraphs.join(QStringLiteral("\r\n")));
}

QImage opaquePicture(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return picture;
    // RGB32 has no alpha channel, so the result passes the test above unchanged if it comes here
    // again.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

QSize savedPictureSize(QSize size) {
    // Smaller pictures are not enlarged. One of 2560 × 1024 is too wide only, and becomes 1280 ×
    // 512.
    if (size.width() > MaxPictureSize.width() || size.height() > MaxPictureSize.height())
        size.scale(MaxPictureSize, Qt::KeepAspectRatio);
    return size;
}

QByteArray bitmapBytes(const QImage& picture) {
    const QSize size = savedPictureSize(picture.size());
    // The target size already keeps the proportions, so the aspect ratio is ignored here to get
    // exactly that size.
    const QImage fitted =
        opaquePicture(size == picture.size()
                          ? picture
                          : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes 24 bits per pixel for an RGB888 picture, as every reader of bitmaps takes it.
    if (!fitted.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw GameFailure(QStringLiteral("Картинку %1 × %2 не удалось перевести в BMP")
                              .arg(picture.width())
                              .arg(picture.height()));
    return bytes;
}

SavedQuestion savedQuestion(const BaseQuestion& question) {
    SavedQuestion saved;
    saved.rich = question.rich;
    if (!saved.rich) {
        saved.text = plainTextBytes(*question.text);
        // The flag must change along with the bytes, because textEnding() picks the file's ending
        // from it.
        saved.rich = !readsBackAsPlainText(saved.text);
    }
    if (saved.rich)
        saved.text = rtf::write(*question.text);
    if (!question.picture.isNull())
        saved.picture = bitmapBytes(question.picture);
    return saved;
}

bool breaksBaseFileLine(const QString& topic) {
    return topic.contains(u'\n') || topic.contains(u'\r') || topic.contains(QChar(26));
}

QString SavedQuestion::textEnding() const {
    return rich ? QStringLiteral(".rtf") : QStringLiteral(".txt");
}
