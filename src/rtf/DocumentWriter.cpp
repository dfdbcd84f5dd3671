/*
 * Turns a QTextDocument into RTF bytes in two passes. The first hands the character formats and
 * lists of the blocks to the font, colour and list tables, because the header that carries those
 * tables comes before the text. The second walks the frame tree from the root and writes
 * paragraphs, tables and pictures in reading order into one shared output. Whatever the second
 * pass refers to by number has to be declared in the first, or its table goes out without it.
 */
#include "rtf/DocumentWriter.h"

#include "rtf/ParagraphWords.h"
#include "rtf/PictureWords.h"
#include "rtf/TableLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace rtf {

namespace {

// A character of Cyrillic text takes four bytes; room reserved and never used costs nothing,
// while growing the buffer copies all of it.
constexpr qsizetype reservedBytesPerCharacter = 5;

// Qt keeps a block in front of a table that opens the document; the author wrote none.
bool isBlockBeforeOpeningTable(const QTextFrame::iterator& at) {
    const QTextBlock block = at.currentBlock();
    // Steps a copy, so the caller's loop keeps its place. A length of 1 is the paragraph separator
    // alone, that is, an empty block.
    QTextFrame::iterator next = at;
    ++next;
    return block.isValid() && block.length() == 1 && !next.atEnd() &&
           qobject_cast<const QTextTable*>(next.currentFrame());
}

// The blocks of a cell in reading order; a table inside a cell gives its cells' blocks row by row.
void collectBlocks(QTextFrame::iterator at, std::vector<QTextBlock>& blocks) {
    for (; !at.atEnd(); ++at) {
        if (const QTextFrame* frame = at.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
                // cellAt() gives the same merged cell for each place it covers; without the check
                // against the cell's own row and column its text would be collected repeatedly.
                for (int row = 0; row < table->rows(); ++row)
                    for (int column = 0; column < table->columns(); ++column)
                        if (const QTextTableCell cell = table->cellAt(row, column);
                            cell.row() == row && cell.column() == column)
                            collectBlocks(cell.begin(), blocks);
            } else {
                collectBlocks(frame->begin(), blocks);
            }
        } else if (at.currentBlock().isValid()) {
            blocks.push_back(at.currentBlock());
        }
    }
}

} // namespace

// The default family enters the font list first and so gets number 0, which \deff names in the
// header. The document is held by reference and must outlive the writer.
DocumentWriter::DocumentWriter(const QTextDocument& document)
    : m_document(document), m_fonts(document.defaultFont().family()),
      m_characters(document.defaultFont(), m_fonts, m_colours), m_lists(document.indentWidth()) {}

QByteArray DocumentWriter::write() {
    declareTables();
    m_output.reserve(m_document.characterCount() * reservedBytesPerCharacter);
    writeHeader();
    writeFrame(*m_document.rootFrame());
    m_output.closeGroup();
    m_output.endLine();
    return m_output.take();
}

void DocumentWriter::declareTables() {
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        // The block's own format is declared besides those of its fragments, because
        // writeParagraph() writes it even for an empty paragraph.
        m_characters.declare(block.charFormat());
        for (QTextBlock::iterator at = block.begin(); !at.atEnd(); ++at)
            m_characters.declare(at.fragment().charFormat());
        if (const QTextList* list = block.textList())
            m_lists.declare(*list);
    }
}

void DocumentWriter::writeHeader() {
    m_output.openGroup();
    m_output.word("rtf", 1);
    m_output.word("ansi");
    m_output.word("ansicpg", 1251);
    m_output.word("deff", 0);
    m_output.word("uc", 1);
    m_output.endLine();
    m_fonts.write(m_output);
    m_colours.write(m_output);
    m_lists.writeTables(m_output);
}

void DocumentWriter::writeFrame(const QTextFrame& frame) {
    // Holds for the first step through the root frame alone; an empty block before a later table
    // is content and gets written.
    bool opensDocument = frame.parentFrame() == nullptr;
    for (QTextFrame::iterator at = frame.begin(); !at.atEnd(); ++at) {
        const bool skipped = opensDocument && isBlockBeforeOpeningTable(at);
        opensDocument = false;
        if (const QTextFrame* child = at.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(*table);
            else
                writeFrame(*child);
        } else if (at.currentBlock().isValid() && !skipped) {
            writeParagraph(at.currentBlock(), Place::Body);
            m_output.word("par");
            m_output.endLine();
        }
    }
}

void DocumentWriter::writeTable(const QTextTable& table) {
    const std::vector<int> rightEdges = columnRightEdges(table, m_document);
    for (int row = 0; row < table.rows(); ++row) {
        writeRowDefinition(table, row, rightEdges);
        // Each grid place gets its own \cell, covered places too, to match the \cellx that
        // writeRowDefinition() gives each column. A three-column row whose first cell spans two
        // still has three.
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            std::vector<QTextBlock> blocks;
            // A merged cell holds its text at its first place; the places it covers stay empty.
            if (cell.row() == row && cell.column() == column)
                collectBlocks(cell.begin(), blocks);
            if (blocks.empty()) {
                m_output.word("pard");
                m_output.word("intbl");
            }
            for (size_t index = 0; index < blocks.size(); ++index) {
                writeParagraph(blocks[index], Place::Cell);
                // The last block is ended by \cell, so three blocks take two \par; a third would
                // add an empty paragraph.
                if (index + 1 < blocks.size())
                    m_output.word("par");
            }
            m_output.word("cell");
            m_output.endLine();
        }
        m_output.word("row");
        m_output.endLine();
    }
}

void DocumentWriter::writeRowDefinition(const QTextTable& table, int row,
                                        const std::vector<int>& rightEdges) {
    const QTextTableFormat format = table.format();
    m_output.word("trowd");
    m_output.word("trgaph", twips(format.cellPadding()));
    const int border = borderTwips(format);
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        // A merged cell starts at its first place and is continued at the others: one spanning
        // rows 2 and 3 gets clvmgf in row 2 and clvmrg in row 3.
        if (cell.rowSpan() > 1)
            m_output.word(cell.row() == row ? "clvmgf" : "clvmrg");
        if (cell.columnSpan() > 1)
            m_output.word(cell.column() == column ? "clmgf" : "clmrg");
        if (border > 0) {
            for (const char* side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                m_output.word(side);
                m_output.word("brdrs");
                m_output.word("brdrw", border);
            }
        }
        // \cellx closes the definition of one cell, so its merge and border words have to come
        // before it.
        m_output.word("cellx", rightEdges[size_t(column)]);
    }
    m_output.endLine();
}

void DocumentWriter::writeParagraph(const QTextBlock& block, Place place) {
    // \pard clears what the previous paragraph set, \intbl included, so it goes first. The caller
    // ends the paragraph, with \par or \cell.
    m_output.word("pard");
    if (place == Place::Cell)
        m_output.word("intbl");
    writeParagraphFormat(m_output, block, m_document.indentWidth());
    if (block.textList())
        m_lists.writeItemStart(m_output, block, m_characters);
    // The paragraph mark keeps the block's own format, which an empty paragraph shows.
    m_characters.write(m_output, block.charFormat());
    writeRuns(block);
}

void DocumentWriter::writeRuns(const QTextBlock& block) {
    for (QTextBlock::iterator at = block.begin(); !at.atEnd(); ++at) {
        const QTextFragment fragment = at.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // Equal images next to each other share one fragment.
            for (qsizetype image = 0; image < fragment.length(); ++image)
                writePicture(m_output, m_document, format.toImageFormat());
            continue;
        }
        // The group confines the run's formatting; after it the block's format holds again for the
        // paragraph mark.
        m_output.openGroup();
        m_characters.write(m_output, format);
        m_output.text(fragment.text());
        m_output.closeGroup();
    }
}

} // namespace rtf
