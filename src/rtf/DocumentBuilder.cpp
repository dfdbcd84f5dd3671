/*
 * Collects text and pictures as an RTF reader meets them and writes them to a QTextDocument as
 * paragraphs and tables. Runs gather in runs_ until an end call turns them into a paragraph, which
 * goes to the body, to the open cell or to the notes. Cells gather in row_, and a whole row is
 * written at once, opening a table or extending the open one. The first body paragraph after a
 * table closes it. finish() must come last, since it writes what is still pending and puts the
 * notes at the end.
 */
#include "rtf/DocumentBuilder.h"

#include "rtf/Formats.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <iterator>

namespace rtf {

namespace {

constexpr size_t MaxColumns = 63;

QTextTableFormat tableFormat(int columns, const std::vector<int>& cellBoundaries) {
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    // Boundaries are right edges counted from the left, so {1500, 4500} gives widths of 1500 and
    // 3000 twips. An edge that does not advance still gets one twip. When the counts differ, the
    // widths are left to the layout.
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

DocumentBuilder::DocumentBuilder(QTextDocument& document)
    : document_(document), cursor_(&document) {}

void DocumentBuilder::appendText(QStringView text, const QTextCharFormat& format) {
    if (text.isEmpty())
        return;
    // Text arriving in small pieces of one format becomes a single run, and so a single insertion.
    if (!runs_.empty() && runs_.back().format == format)
        runs_.back().text.append(text);
    else
        runs_.push_back(Run{text.toString(), format});
}

void DocumentBuilder::appendImage(const QTextImageFormat& image) {
    runs_.push_back(Run{QString(QChar::ObjectReplacementCharacter), image});
}

DocumentBuilder::Paragraph DocumentBuilder::takeParagraph(const QTextBlockFormat& format,
                                                          const QTextCharFormat& markFormat) {
    Paragraph paragraph{std::move(runs_), format, markFormat};
    // A moved-from vector has no promised content, so it is cleared before it is used again.
    runs_.clear();
    return paragraph;
}

void DocumentBuilder::beginNote() {
    // The paragraph around the anchor is set aside and goes on after endNote(). There is room for
    // one such paragraph, so notes must not nest.
    runsBeforeNote_ = std::move(runs_);
    runs_.clear();
    inNote_ = true;
}

void DocumentBuilder::endNote(const QTextBlockFormat& format, const QTextCharFormat& markFormat) {
    if (!runs_.empty())
        notes_.push_back(takeParagraph(format, markFormat));
    runs_ = std::move(runsBeforeNote_);
    runsBeforeNote_.clear();
    inNote_ = false;
}

void DocumentBuilder::endParagraph(const QTextBlockFormat& format,
                                   const QTextCharFormat& markFormat, bool inTable) {
    Paragraph paragraph = takeParagraph(format, markFormat);
    // A note's paragraphs stay plain paragraphs, even when a table cell holds its anchor.
    if (inNote_) {
        notes_.push_back(std::move(paragraph));
        return;
    }
    if (inTable) {
        cell_.push_back(std::move(paragraph));
        return;
    }
    // The row goes first, while its table is still open; the other way round it would start a
    // table of its own.
    flushUnfinishedRow();
    closeTable();
    writeToBody(paragraph);
}

void DocumentBuilder::endCell(const QTextBlockFormat& format, const QTextCharFormat& markFormat) {
    if (inNote_) {
        endParagraph(format, markFormat, false);
        return;
    }
    // An empty cell still gets a paragraph and a place in the row, so the cells after it keep
    // their columns.
    cell_.push_back(takeParagraph(format, markFormat));
    row_.push_back(std::move(cell_));
    cell_.clear();
}

void DocumentBuilder::endNestedCell(const QTextBlockFormat& format,
                                    const QTextCharFormat& markFormat) {
    if (inNote_) {
        endParagraph(format, markFormat, false);
        return;
    }
    // A nested cell becomes one more paragraph of the outer cell; row_ does not advance, and no
    // inner table is built.
    cell_.push_back(takeParagraph(format, markFormat));
}

void DocumentBuilder::endRow(const std::vector<int>& cellBoundaries) {
    if (inNote_) {
        if (!runs_.empty())
            endParagraph({}, {}, false);
        return;
    }
    // Text between the last \cell and \row has no cell of its own; keep it in one.
    if (!runs_.empty())
        cell_.push_back(takeParagraph({}, {}));
    if (!cell_.empty()) {
        row_.push_back(std::move(cell_));
        cell_.clear();
    }
    if (row_.empty())
        return;
    writeRow(row_, cellBoundaries);
    row_.clear();
}

void DocumentBuilder::finish(const QTextBlockFormat& format, const QTextCharFormat& markFormat,
                             bool inTable) {
    if (!runs_.empty())
        endParagraph(format, markFormat, inTable);
    // The table is closed before the notes are written, so that they land below it and not inside.
    flushUnfinishedRow();
    closeTable();
    for (const Paragraph& note : notes_)
        writeToBody(note);
    notes_.clear();
}

void DocumentBuilder::flushUnfinishedRow() {
    if (!cell_.empty()) {
        row_.push_back(std::move(cell_));
        cell_.clear();
    }
    if (!row_.empty()) {
        writeRow(row_, {});
        row_.clear();
    }
}

void DocumentBuilder::closeTable() {
    if (!table_)
        return;
    // The document has a block behind the table already. Marking it unused lets the next paragraph
    // fill it instead of leaving an empty line above.
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    blockUnused_ = true;
}

void DocumentBuilder::writeRuns(QTextCursor& cursor, const Paragraph& paragraph) {
    for (const Run& run : paragraph.runs) {
        if (run.format.isImageFormat())
            cursor.insertImage(run.format.toImageFormat());
        else
            cursor.insertText(run.text, run.format);
    }
}

void DocumentBuilder::writeParagraph(QTextCursor& cursor, const Paragraph& paragraph,
                                     bool& blockUnused) {
    // A fresh document, cell or table end already offers an empty block. The first paragraph takes
    // it over, and later ones insert their own.
    if (blockUnused) {
        cursor.setBlockFormat(paragraph.format);
        cursor.setBlockCharFormat(paragraph.markFormat);
        blockUnused = false;
    } else {
        cursor.insertBlock(paragraph.format, paragraph.markFormat);
    }
    writeRuns(cursor, paragraph);
}

void DocumentBuilder::writeToBody(const Paragraph& paragraph) {
    writeParagraph(cursor_, paragraph, blockUnused_);
}

void DocumentBuilder::writeRow(std::vector<Cell>& cells, const std::vector<int>& cellBoundaries) {
    // Cells beyond Word's limit join the last one, their text separated by tabs, so hostile
    // rows cannot make every later row enormous.
    if (cells.size() > MaxColumns) {
        Cell& last = cells[MaxColumns - 1];
        if (last.empty())
            last.emplace_back();
        std::vector<Run>& runs = last.back().runs;
        // Of 70 cells, the last seven are added to the 63rd. Each non-empty paragraph brings a tab
        // in front and loses its paragraph format.
        for (auto extra = cells.begin() + MaxColumns; extra != cells.end(); ++extra) {
            for (Paragraph& paragraph : *extra) {
                if (paragraph.runs.empty())
                    continue;
                runs.push_back(Run{QStringLiteral("\t"), paragraph.runs.front().format});
                std::move(paragraph.runs.begin(), paragraph.runs.end(), std::back_inserter(runs));
            }
        }
        cells.resize(MaxColumns);
    }
    const int columns = int(cells.size());
    int row = 0;
    if (!table_) {
        // Only the row that opens the table sets column widths; the boundaries of later rows are
        // not used.
        table_ = cursor_.insertTable(1, columns, tableFormat(columns, cellBoundaries));
        blockUnused_ = false;
    } else {
        table_->appendRows(1);
        row = table_->rows() - 1;
        // A wider row widens the whole table, while a narrower one leaves its last cells empty.
        if (table_->columns() < columns)
            table_->appendColumns(columns - table_->columns());
    }
    for (int column = 0; column < columns; ++column) {
        QTextCursor cursor = table_->cellAt(row, column).firstCursorPosition();
        bool cellUnused = true;
        for (const Paragraph& paragraph : cells[size_t(column)])
            writeParagraph(cursor, paragraph, cellUnused);
    }
}

} // namespace rtf
