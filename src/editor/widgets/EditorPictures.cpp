/*
 * Reads picture files and puts pictures into a text document. The reader returns a QImage or
 * throws; the inserter stores the picture in the cursor's document and places a reference to it in
 * the text.
 */
#include "editor/widgets/EditorPictures.h"

#include "question_base/model/SavedFiles.h"

#include "base_reading/io/Errors.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QUuid>

namespace {

// Wider pictures are shown scaled to this width: the game's text area on a common screen.
constexpr int WidestTextPicture = 600;

} // namespace

QImage readPictureFile(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw GameFailure(QStringLiteral("Картинку «%1» не удалось прочитать: %2")
                              .arg(QFileInfo(path).fileName(), reader.errorString()));
    return picture;
}

void insertTextPicture(QTextCursor& cursor, const QImage& picture) {
    const QImage opaque = opaquePicture(picture);
    const QString name =
        QStringLiteral("picture-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The format below carries only the name, so the document must hold the picture under it. A
    // fresh UUID keeps two insertions apart.
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), opaque);
    QTextImageFormat format;
    format.setName(name);
    // Only the shown size shrinks, the stored picture keeps its pixels: 1200 × 900 is shown at 600
    // × 450.
    if (opaque.width() > WidestTextPicture) {
        format.setWidth(WidestTextPicture);
        format.setHeight(double(opaque.height()) * WidestTextPicture / opaque.width());
    }
    cursor.insertImage(format);
}
