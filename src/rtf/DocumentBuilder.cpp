#include "rtf/DocumentBuilder.h"

#include "rtf/Formats.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <iterator>

namespace rtf {

namespace {

constexpr size_t maxColumns = 63;

QTextTableFormat tableFormat(int columns, const std::vector<int>& cellBoundaries) {
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    if (int(cellBoundaries.size()) == columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (int right : cellBoundaries) {
            widths << QTextLength(QTextLength::FixedLength,
                                  std::max(right - left, 1) / twipsPerPixel);
            left = right;
        }
        format.setColumnWidthConstraints(widths);
    }
    return format;
}

} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument& document)
    : m_document(document), m_cursor(&document) {}

void DocumentBuilder::appendText(QStringView text, const QTextCharFormat& format) {
    if (text.isEmpty())
        return;
    if (!m_runs.empty() && m_runs.back().format == format)
        m_runs.back().text.append(text);
    else
        m_runs.push_back(Run{text.toString(), format});
}

void DocumentBuilder::appendImage(const QTextImageFormat& image) {
    m_runs.push_back(Run{QString(QChar::ObjectReplacementCharacter), image});
}

DocumentBuilder::Paragraph DocumentBuilder::takeParagraph(const QTextBlockFormat& format,
                                                          const QTextCharFormat& markFormat) {
    Paragraph paragraph{std::move(m_runs), format, markFormat};
    m_runs.clear();
    return paragraph;
}

void DocumentBuilder::beginNote() {
    m_runsBeforeNote = std::move(m_runs);
    m_runs.clear();
    m_inNote = true;
}

void DocumentBuilder::endNote(const QTextBlockFormat& format, const QTextCharFormat& markFormat) {
    if (!m_runs.empty())
        m_notes.push_back(takeParagraph(format, markFormat));
    m_runs = std::move(m_runsBeforeNote);
    m_runsBeforeNote.clear();
    m_inNote = false;
}

void DocumentBuilder::endParagraph(const QTextBlockFormat& format,
                                   const QTextCharFormat& markFormat, bool inTable) {
    Paragraph paragraph = takeParagraph(format, markFormat);
    // A note's paragraphs stay plain paragraphs, even when a table cell holds its anchor.
    if (m_inNote) {
        m_notes.push_back(std::move(paragraph));
        return;
    }
    if (inTable) {
        m_cell.push_back(std::move(paragraph));
        return;
    }
    flushUnfinishedRow();
    closeTable();
    writeToBody(paragraph);
}

void DocumentBuilder::endCell(const QTextBlockFormat& format, const QTextCharFormat& markFormat) {
    if (m_inNote) {
        endParagraph(format, markFormat, false);
        return;
    }
    m_cell.push_back(takeParagraph(format, markFormat));
    m_row.push_back(std::move(m_cell));
    m_cell.clear();
}

void DocumentBuilder::endNestedCell(const QTextBlockFormat& format,
                                    const QTextCharFormat& markFormat) {
    if (m_inNote) {
        endParagraph(format, markFormat, false);
        return;
    }
    m_cell.push_back(takeParagraph(format, markFormat));
}

void DocumentBuilder::endRow(const std::vector<int>& cellBoundaries) {
    if (m_inNote) {
        if (!m_runs.empty())
            endParagraph({}, {}, false);
        return;
    }
    // Text between the last \cell and \row has no cell of its own; keep it in one.
    if (!m_runs.empty())
        m_cell.push_back(takeParagraph({}, {}));
    if (!m_cell.empty()) {
        m_row.push_back(std::move(m_cell));
        m_cell.clear();
    }
    if (m_row.empty())
        return;
    writeRow(m_row, cellBoundaries);
    m_row.clear();
}

void DocumentBuilder::finish(const QTextBlockFormat& format, const QTextCharFormat& markFormat,
                             bool inTable) {
    if (!m_runs.empty())
        endParagraph(format, markFormat, inTable);
    flushUnfinishedRow();
    closeTable();
    for (const Paragraph& note : m_notes)
        writeToBody(note);
    m_notes.clear();
}

void DocumentBuilder::flushUnfinishedRow() {
    if (!m_cell.empty()) {
        m_row.push_back(std::move(m_cell));
        m_cell.clear();
    }
    if (!m_row.empty()) {
        writeRow(m_row, {});
        m_row.clear();
    }
}

void DocumentBuilder::closeTable() {
    if (!m_table)
        return;
    m_cursor = m_table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
    m_blockUnused = true;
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
    writeParagraph(m_cursor, paragraph, m_blockUnused);
}

void DocumentBuilder::writeRow(std::vector<Cell>& cells, const std::vector<int>& cellBoundaries) {
    // Cells beyond Word's limit join the last one, their text separated by tabs, so hostile
    // rows cannot make every later row enormous.
    if (cells.size() > maxColumns) {
        Cell& last = cells[maxColumns - 1];
        if (last.empty())
            last.emplace_back();
        std::vector<Run>& runs = last.back().runs;
        for (auto extra = cells.begin() + maxColumns; extra != cells.end(); ++extra) {
            for (Paragraph& paragraph : *extra) {
                if (paragraph.runs.empty())
                    continue;
                runs.push_back(Run{QStringLiteral("\t"), paragraph.runs.front().format});
                std::move(paragraph.runs.begin(), paragraph.runs.end(), std::back_inserter(runs));
            }
        }
        cells.resize(maxColumns);
    }
    const int columns = int(cells.size());
    int row = 0;
    if (!m_table) {
        m_table = m_cursor.insertTable(1, columns, tableFormat(columns, cellBoundaries));
        m_blockUnused = false;
    } else {
        m_table->appendRows(1);
        row = m_table->rows() - 1;
        if (m_table->columns() < columns)
            m_table->appendColumns(columns - m_table->columns());
    }
    for (int column = 0; column < columns; ++column) {
        QTextCursor cursor = m_table->cellAt(row, column).firstCursorPosition();
        bool cellUnused = true;
        for (const Paragraph& paragraph : cells[size_t(column)])
            writeParagraph(cursor, paragraph, cellUnused);
    }
}

} // namespace rtf
