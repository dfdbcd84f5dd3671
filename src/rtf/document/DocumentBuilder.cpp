/*
 * Turns text, pictures and the ends of paragraphs, cells and rows into the content of a
 * QTextDocument. Text and pictures gather as formatted runs in the current paragraph of flow_,
 * which is also told of each end, with its formats where it has them. The flow writes through
 * writeToBody(), writeRow() and closeTable(). These share cursor_, the place in the body to write
 * at, table_, the table still taking rows, and blockUnused_, which tells whether the next body
 * paragraph fills the block at hand or starts a new one.
 */
#include "rtf/document/DocumentBuilder.h"

#include "rtf/document/Pictures.h"

#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace rtf {

namespace {

QTextTableFormat tableFormat(int columns, const std::vector<int>& cellBoundaries) {
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    // Widths are set only when there is one boundary for each column. Boundaries are right edges
    // counted from 0, so 1440 and 4320 give widths of 1440 and 2880 twips. A boundary that is not
    // to the right of the one before gives 1 twip, never zero or less.
    if (int(cellBoundaries.size()) == columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (int right : cellBoundaries) {
            widths << QTextLength(QTextLength::FixedLength,
                                  std::max(right - left, 1) / TwipsPerPixel);
            left = right;
        }
        format.setColumnWidthConstraints(widths);
    }
    return format;
}

} // namespace

// The tab takes the format of the first run that follows it. Only the runs are taken over: this
// paragraph keeps its own block and mark formats, and an empty one adds not even the tab.
void DocumentBuilder::Paragraph::appendJoined(Paragraph&& other) {
    if (other.runs.empty())
        return;
    runs.push_back(Run{QStringLiteral("\t"), other.runs.front().format});
    std::move(other.runs.begin(), other.runs.end(), std::back_inserter(runs));
}

DocumentBuilder::DocumentBuilder(QTextDocument& document, const FontTable& fonts,
                                 const ColorTable& colours)
    : document_(document), formats_(fonts, colours), cursor_(&document) {}

void DocumentBuilder::appendText(QStringView text, const CharacterProperties& character) {
    if (text.isEmpty())
        return;
    // This refers to the format remembered in formats_, which the next call with other properties
    // overwrites, so a new run stores a copy.
    const QTextCharFormat& format = formats_.character(character);
    std::vector<Run>& runs = flow_.current().runs;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text.append(text);
    else
        runs.push_back(Run{text.toString(), format});
}

bool DocumentBuilder::appendPicture(const Picture& picture) {
    const QImage image = decodePicture(picture);
    if (image.isNull())
        return false;
    // The number rises only for pictures that could be decoded and keeps the names apart. The
    // format below must carry the same name, as that is how the document finds the image.
    const QString name = QStringLiteral("rtf-picture-%1").arg(++pictureCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    const QSizeF size = displaySize(picture, image.size());
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    // The character only stands in for the picture: writeRuns() goes by the image format and does
    // not use the text of such a run.
    flow_.current().runs.push_back(Run{QString(QChar::ObjectReplacementCharacter), format});
    return true;
}

DocumentBuilder::Paragraph::End DocumentBuilder::ending(const ParagraphProperties& paragraph,
                                                        const CharacterProperties& mark) {
    return {formats_.paragraph(paragraph), formats_.character(mark)};
}

void DocumentBuilder::endNote(const ParagraphProperties& paragraph,
                              const CharacterProperties& mark) {
    flow_.endNote(ending(paragraph, mark));
}

void DocumentBuilder::endParagraph(const ParagraphProperties& paragraph,
                                   const CharacterProperties& mark, bool inTable) {
    flow_.endParagraph(ending(paragraph, mark), inTable);
}

void DocumentBuilder::endCell(const ParagraphProperties& paragraph,
                              const CharacterProperties& mark) {
    flow_.endCell(ending(paragraph, mark));
}

void DocumentBuilder::endNestedCell(const ParagraphProperties& paragraph,
                                    const CharacterProperties& mark) {
    flow_.endNestedCell(ending(paragraph, mark));
}

void DocumentBuilder::endRow(const std::vector<int>& cellBoundaries) {
    flow_.endRow(cellBoundaries);
}

void DocumentBuilder::finish(const ParagraphProperties& paragraph, bool inTable) {
    // No mark properties come with the end of the document, so the mark format is a default one.
    flow_.finish({formats_.paragraph(paragraph), QTextCharFormat()}, inTable);
}

// Must run before body text that follows a table: it takes the cursor out of the last cell to the
// block after the table, which the next paragraph fills. With table_ cleared, the next row starts
// a new table instead of extending this one.
void DocumentBuilder::closeTable() {
    if (!table_)
        return;
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    blockUnused_ = true;
}

void DocumentBuilder::writeRuns(QTextCursor& cursor, const Paragraph& paragraph) {
    for (const Run& run : paragraph.runs) {
        if (run.format.isImageFormat())
            cursor.insertImage(run.format.toImageFormat());
        else if (run.text.contains(u'\r'))
            // Qt takes "\r\n" as one paragraph break; an escaped carriage return followed by an
            // escaped line feed is two characters of the text, and the plain text shows two.
            cursor.insertText(QString(run.text).replace(u'\r', u'\n'), run.format);
        else
            cursor.insertText(run.text, run.format);
    }
}

void DocumentBuilder::writeParagraph(QTextCursor& cursor, const Paragraph& paragraph,
                                     bool& blockUnused) {
    // Inserting a block while the present one is unused would leave an empty line above the text.
    // The caller owns the flag, so the body and each table cell keep their own.
    if (blockUnused) {
        cursor.setBlockFormat(paragraph.formats.format);
        cursor.setBlockCharFormat(paragraph.formats.markFormat);
        blockUnused = false;
    } else {
        cursor.insertBlock(paragraph.formats.format, paragraph.formats.markFormat);
    }
    writeRuns(cursor, paragraph);
}

void DocumentBuilder::writeToBody(const Paragraph& paragraph) {
    writeParagraph(cursor_, paragraph, blockUnused_);
}

void DocumentBuilder::writeRow(const std::vector<Cell>& cells,
                               const std::vector<int>& cellBoundaries) {
    const int columns = int(cells.size());
    int row = 0;
    if (!table_) {
        // The first row alone sets the column widths; the boundaries of later rows are not used.
        table_ = cursor_.insertTable(1, columns, tableFormat(columns, cellBoundaries));
        blockUnused_ = false;
    } else {
        table_->appendRows(1);
        row = table_->rows() - 1;
        // The table grows to its widest row and never shrinks: a row of 4 cells in a table of 3
        // columns adds one, and a row of 2 leaves the last cell empty.
        if (table_->columns() < columns)
            table_->appendColumns(columns - table_->columns());
    }
    for (int column = 0; column < columns; ++column) {
        QTextCursor cursor = table_->cellAt(row, column).firstCursorPosition();
        // A new cell already holds one empty block, so its first paragraph fills that and the
        // others add blocks.
        bool cellUnused = true;
        for (const Paragraph& paragraph : cells[size_t(column)])
            writeParagraph(cursor, paragraph, cellUnused);
    }
}

} // namespace rtf
