/*
 * Turns a question into the names and bytes of its files. The text is encoded as plain text or RTF
 * and the picture as a bitmap; both are then hashed into one shared name, so a change to either
 * renames both. The same name pattern later tells a save which old files it may remove.
 */
#include "base/SavedFiles.h"

#include "check/QuestionFiles.h"
#include "game/QuestionBase.h"
#include "io/Errors.h"
#include "io/TextDecoding.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Also sets the length that isSavedQuestionName accepts: with another value, files from earlier
// saves would no longer be recognised or removed.
constexpr int NameDigits = 16;

QString contentName(const QByteArray& text, const QByteArray& picture) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The length keeps a text and a picture apart from another split of the same bytes.
    hash.addData(QByteArray::number(text.size()) + ':');
    // Text "ab" with picture "c" hashes "2:abc", while text "a" with picture "bc" hashes "1:abc".
    hash.addData(text);
    hash.addData(picture);
    return u'q' + QString::fromLatin1(hash.result().toHex().left(NameDigits));
}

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

QByteArray bitmapBytes(const QImage& picture) {
    // The proportions are kept, so 2560 × 1024 becomes 1280 × 512; a picture that fits is not
    // enlarged.
    QImage fitted =
        picture.width() > MaxPictureSize.width() || picture.height() > MaxPictureSize.height()
            ? picture.scaled(MaxPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture;
    // RGB888 has no alpha channel, so transparency has to be blended onto white before the
    // conversion below. The painter is a temporary and has finished with opaque before it is
    // assigned.
    if (fitted.hasAlphaChannel()) {
        QImage opaque(fitted.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, fitted);
        fitted = opaque;
    }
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
    bool rich = question.rich;
    // Plain text is encoded first and judged by those bytes. If they would not read back as plain,
    // the text is written as RTF, and the file's ending follows this outcome rather than
    // question.rich.
    if (!rich) {
        saved.text = plainTextBytes(*question.text);
        rich = !readsBackAsPlainText(saved.text);
    }
    if (rich)
        saved.text = rtf::write(*question.text);
    if (!question.picture.isNull())
        saved.picture = bitmapBytes(question.picture);
    // Text and picture must both be final here, since the name is the hash of their bytes.
    const QString name =
        QString::fromLatin1(QuestionFolder) + u'/' + contentName(saved.text, saved.picture);
    saved.textName = name + (rich ? QStringLiteral(".rtf") : QStringLiteral(".txt"));
    if (!question.picture.isNull())
        saved.pictureName = pictureNameFor(saved.textName);
    return saved;
}

bool breaksBaseFileLine(const QString& topic) {
    return topic.contains(u'\n') || topic.contains(u'\r') || topic.contains(QChar(26));
}

// Takes a bare file name: the pattern is anchored, so a path with a folder does not match. Only
// lower-case digits pass, as toHex writes them.
bool isSavedQuestionName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^q[0-9a-f]{%1}\\.(rtf|txt|bmp)$").arg(NameDigits));
    return pattern.match(fileName).hasMatch();
}
