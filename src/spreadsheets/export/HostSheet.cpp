/*
 * Draws the host's sheet as an A4 PDF in memory: a title, a table of right answers, then the
 * questions, each starting a new page. buildSheet fills one QTextDocument through a single cursor
 * that the insert functions move forward, and hostSheetPdf then paints that document page by page
 * with a footer. Page and footer are measured in the writer's pixels but pictures in the
 * document's own unit, so sizes are converted between the two.
 */
#include "spreadsheets/export/HostSheet.h"

#include "base_reading/io/Errors.h"
#include "question_base/model/BaseModel.h"
#include "question_base/question/PanelLayout.h"
#include "spreadsheets/export/BaseSheet.h"
#include "spreadsheets/export/QuestionParts.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>

namespace {

// Left, top, right and bottom, in millimetres as the page layout is told below.
constexpr QMarginsF PageMargins{15, 15, 15, 12};
// The page number's line below the text, in points.
constexpr int FooterPoints = 10;
constexpr int TitlePoints = 20;
constexpr int TablePoints = 12;
constexpr int HeadingPoints = 14;
constexpr int AnswerPoints = 36;
constexpr int AnswerTextPoints = 24;
// A picture takes at most this part of the page's height, leaving the rest to its question.
constexpr double PictureShareOfPage = 0.45;
// The unit in which a document sizes its pictures, whatever the device it is laid out for.
constexpr double DocumentDpi = 96;

// Only the family comes from the question font; size, weight and colour are set here.
QTextCharFormat textFormat(int points, bool bold = false, const QColor& color = Qt::black) {
    QTextCharFormat format;
    format.setFontFamilies({questionTextFont().family()});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(color);
    return format;
}

void insertParagraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                     bool newPage = false, Qt::Alignment alignment = Qt::AlignLeft) {
    QTextBlockFormat block;
    block.setAlignment(alignment);
    // The space above follows the text size: a 14-point heading gets a margin of 7.
    block.setTopMargin(format.fontPointSize() / 2);
    if (newPage)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(block, format);
    cursor.insertText(text, format);
}

QString rightAnswerText(int right) {
    return right == BaseQuestion::NoRightAnswer ? QStringLiteral("—") : QString::number(right);
}

// One row a topic and one column a cost, plus a heading row and column. These take index 0, so the
// base's numbering from 1 fits the cells directly: topic 2 at cost 3 is row 2, column 3.
void insertAnswerTable(QTextCursor& cursor, const BaseModel& base) {
    QTextTableFormat format;
    // A header row is repeated at the top of every page the table runs on to.
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellPadding(6);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::gray);
    format.setTopMargin(TablePoints);
    QTextTable* table = cursor.insertTable(base.topicCount() + 1, base.costCount() + 1, format);
    const auto fill = [table](int row, int column, const QString& text, bool bold) {
        // The cell gets a cursor of its own, so filling the table does not move the caller's.
        QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
        cell.setBlockFormat(block);
        cell.insertText(text, textFormat(TablePoints, bold));
    };
    fill(0, 0, QStringLiteral("Тема"), true);
    for (int cost = 1; cost <= base.costCount(); ++cost)
        fill(0, cost, QString::number(base.cost(cost)), true);
    for (int topic = 1; topic <= base.topicCount(); ++topic) {
        fill(topic, 0, base.topic(topic), false);
        for (int cost = 1; cost <= base.costCount(); ++cost)
            fill(topic, cost, rightAnswerText(base.question(topic, cost).rightAnswer), true);
    }
    // insertTable leaves the cursor in the first cell, and without this move the questions would
    // be written inside the table.
    cursor.movePosition(QTextCursor::End);
}

// The question's text as it is formatted, with the pictures inside it, which the fragment names
// but its document holds.
void insertQuestionText(QTextCursor& cursor, const QTextDocument& question) {
    QTextDocument& sheet = *cursor.document();
    for (QTextBlock block = question.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run)
            if (const QTextCharFormat format = run.fragment().charFormat();
                format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                sheet.addResource(QTextDocument::ImageResource, name,
                                  question.resource(QTextDocument::ImageResource, name));
            }
    // Fresh formats are given because a plain insertBlock would take over the heading's, including
    // its page break, and push the question on to another page.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertFragment(QTextDocumentFragment(&question));
}

void insertPicture(QTextCursor& cursor, const QImage& picture, const QString& name,
                   const QSizeF& room) {
    QTextDocument& sheet = *cursor.document();
    // The image format below finds the picture by this name, so each picture needs a different
    // one; the caller builds it from topic and cost.
    sheet.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    // Scaling fits the picture to the room, and the minimums below keep a small one from being
    // enlarged. In a room of 600 by 450, a picture of 2000 by 1000 becomes 600 by 300, while one
    // of 200 by 100 stays as it is.
    const QSizeF size = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio);
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(std::min<qreal>(size.width(), picture.width()));
    image.setHeight(std::min<qreal>(size.height(), picture.height()));
    QTextBlockFormat block;
    block.setTopMargin(HeadingPoints);
    cursor.insertBlock(block, QTextCharFormat());
    cursor.insertImage(image);
}

void insertQuestion(QTextCursor& cursor, const BaseModel& base, int topic, int cost,
                    const QSizeF& pictureRoom) {
    const BaseQuestion& question = base.question(topic, cost);
    // The heading carries the page break that starts each question on a new page.
    insertParagraph(cursor, QStringLiteral("%1 — %2").arg(base.topic(topic)).arg(base.cost(cost)),
                    textFormat(HeadingPoints, true, Qt::darkGray), true);
    insertQuestionText(cursor, *question.text);
    if (!question.picture.isNull())
        insertPicture(cursor, question.picture,
                      QStringLiteral("picture:%1/%2").arg(topic).arg(cost), pictureRoom);
    insertParagraph(cursor,
                    QStringLiteral("Верный ответ: %1").arg(rightAnswerText(question.rightAnswer)),
                    textFormat(AnswerPoints, true));
    const QuestionParts parts = questionParts(*question.text);
    const int right = question.rightAnswer;
    // The answer's words follow its number only when the document splits, the number is in range
    // and the answer has text. Numbers count from 1, so answer 3 is at index 2.
    if (parts.split && right >= 1 && right <= SheetAnswerCount &&
        !parts.answers[right - 1].isEmpty())
        insertParagraph(cursor, parts.answers[right - 1], textFormat(AnswerTextPoints, true));
}

void buildSheet(QTextDocument& sheet, const BaseModel& base, const QString& title,
                const QSizeF& pictureRoom) {
    QTextCursor cursor(&sheet);
    // A new document already has one empty block, and the title goes into it so that no blank line
    // stands above.
    QTextBlockFormat first;
    cursor.setBlockFormat(first);
    cursor.insertText(QStringLiteral("Лист ведущего: %1").arg(title),
                      textFormat(TitlePoints, true));
    insertParagraph(cursor, QStringLiteral("Верные ответы"), textFormat(HeadingPoints, true));
    insertAnswerTable(cursor, base);
    for (int topic = 1; topic <= base.topicCount(); ++topic)
        for (int cost = 1; cost <= base.costCount(); ++cost)
            insertQuestion(cursor, base, topic, cost, pictureRoom);
}

} // namespace

QByteArray hostSheetPdf(const BaseModel& base, const QString& title, const QString& target) {
    // Checked before anything is drawn, since insertQuestion dereferences each question's text.
    requireEveryQuestionRead(base);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Лист ведущего: %1").arg(title));
    writer.setCreator(QStringLiteral("Зорвандел"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, PageMargins,
                                     QPageLayout::Millimeter));

    const QRectF body = writer.pageLayout().paintRectPixels(writer.resolution());
    const QFont footerFont(questionTextFont().family(), FooterPoints);
    // Two and a half footer lines, turned from points into pixels at 72 points an inch: at a
    // resolution of 1200 that is 2.5 * 10 * 1200 / 72, about 417 pixels.
    const qreal footerHeight = 2.5 * FooterPoints * writer.resolution() / 72.0;
    // Text pages are shorter than the printable area by the footer, so the text never reaches the
    // page number.
    const QSizeF page(body.width(), body.height() - footerHeight);

    QTextDocument sheet;
    sheet.setDefaultFont(questionTextFont());
    // Lays the text out at the writer's resolution, so that font sizes in points match the page
    // size in pixels.
    sheet.documentLayout()->setPaintDevice(&writer);
    sheet.setPageSize(page);
    // Turns writer pixels into the unit of picture sizes: at a resolution of 1200, a width of 6000
    // becomes 480.
    const qreal toDocument = DocumentDpi / writer.resolution();
    buildSheet(sheet, base, title,
               QSizeF(page.width() * toDocument, page.height() * PictureShareOfPage * toDocument));

    QPainter painter;
    if (!painter.begin(&writer))
        throw WriteError(target, QStringLiteral("PDF не удалось начать"));
    // The footer prints the total on every page, so the finished document is counted before the
    // first is drawn.
    const int pages = sheet.pageCount();
    for (int index = 0; index < pages; ++index) {
        // Beginning the painter has already opened the first page.
        if (index > 0)
            writer.newPage();
        painter.save();
        // The document is one tall strip of pages. For index 2 and a height of 1000 the painter
        // moves up by 2000 and draws the part from 2000 to 3000, which lands at the top of the
        // paper.
        painter.translate(0, -index * page.height());
        sheet.drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        // Undoes the shift, which would otherwise move the footer and add up from page to page.
        painter.restore();
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, page.height(), page.width(), footerHeight),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Страница %1 из %2").arg(index + 1).arg(pages));
    }
    // Ending the painter completes the PDF, so the bytes are whole only after this.
    if (!painter.end())
        throw WriteError(target, QStringLiteral("PDF не удалось закончить"));
    return bytes;
}
