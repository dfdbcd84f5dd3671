/*
 * Turns a BaseModel into text lines that a test can compare, and makes pictures for fixtures.
 * describe() renders one slot in readable form; describeAll() lists those lines as they are, while
 * summaryOf() adds, through exactSummary(), hashes of the RTF and of the pixels, so that a change
 * the readable text hides still shows. Nothing is kept between calls.
 */
#include "fakes/ModelSummary.h"

#include "rtf/write/RtfWriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QTextDocument>

namespace {

// Twelve hex digits are the first 6 of SHA-1's 20 bytes, enough to tell fixtures apart in a short
// line.
QString shortHash(const QByteArray& bytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12));
}

QString pictureSummary(const QImage& picture) {
    if (picture.isNull())
        return QStringLiteral("none");
    // One pixel format for all pictures, so the same colours hash alike whatever format they were
    // loaded in. At 4 bytes a pixel the rows carry no padding that could change the hash.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QByteArray bits(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    return QStringLiteral("%1x%2 %3")
        .arg(picture.width())
        .arg(picture.height())
        .arg(shortHash(bits));
}

} // namespace

QString describe(const BaseQuestion& question) {
    QString text = question.text->toPlainText();
    text.replace(u'\n', QStringLiteral("|"));
    // The text goes in with the last arg() call, so a "%1" inside a question stays as it is.
    QString line = QStringLiteral("%1 %2 \"%3\"")
                       .arg(question.rightAnswer)
                       .arg(question.rich ? QStringLiteral("rich") : QStringLiteral("plain"), text);
    if (!question.picture.isNull())
        line += QStringLiteral(" picture %1x%2")
                    .arg(question.picture.width())
                    .arg(question.picture.height());
    if (!question.openProblem.isEmpty())
        line += QStringLiteral(" problem ") + question.openProblem;
    return line;
}

namespace {

QString exactSummary(const BaseQuestion& question) {
    return describe(question) +
           QStringLiteral(" rtf %1 pixels %2")
               .arg(shortHash(rtf::write(*question.text)), pictureSummary(question.picture));
}

} // namespace

QStringList summaryOf(const BaseModel& model) {
    QStringList lines;
    for (int r = 1; r <= model.topicCount(); ++r)
        lines.append(QStringLiteral("topic %1 %2").arg(r).arg(model.topic(r)));
    for (int c = 1; c <= model.costCount(); ++c)
        lines.append(QStringLiteral("cost %1 %2").arg(c).arg(model.cost(c)));
    // Slots follow topic by topic: 2 topics and 3 costs give 2 + 3 + 6 = 11 lines, the slots
    // running 1.1, 1.2, 1.3, 2.1 and on.
    for (int r = 1; r <= model.topicCount(); ++r)
        for (int c = 1; c <= model.costCount(); ++c)
            lines.append(QStringLiteral("slot %1.%2 ").arg(r).arg(c) +
                         exactSummary(model.question(r, c)));
    return lines;
}

QByteArray imageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("cannot write a %s picture", format);
    return bytes;
}

QImage patternImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    // Red tells columns apart and green rows: 37 and 53 are odd, so neither repeats within 256
    // steps. Pixel (7, 5) gets 259 % 256 = 3, 265 % 256 = 9 and 35 + 11 = 46.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x * y + 11) % 256));
    return image;
}

QStringList describeAll(const BaseModel& model) {
    QStringList lines;
    for (int r = 1; r <= model.topicCount(); ++r)
        lines.append(QStringLiteral("topic %1").arg(model.topic(r)));
    for (int c = 1; c <= model.costCount(); ++c)
        lines.append(QStringLiteral("cost %1").arg(model.cost(c)));
    // Slot lines carry no number, so a test finds them by position: with 2 topics and 3 costs,
    // slot 2.1 is at index 2 + 3 + 3 = 8.
    for (int r = 1; r <= model.topicCount(); ++r)
        for (int c = 1; c <= model.costCount(); ++c)
            lines.append(describe(model.question(r, c)));
    return lines;
}
