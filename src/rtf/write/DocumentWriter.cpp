/*
 * Writes a QTextDocument as RTF in two passes. The first goes over the blocks and their fragments
 * to number fonts, colours and lists; the header then writes those tables, and the second pass
 * walks the frames and writes paragraphs, table rows and pictures that refer to the tables by
 * number. The order cannot change, because the tables stand before the text and cannot grow once
 * written. Body and cell paragraphs share writeParagraph, and its callers write the word that ends
 * them.
 */
#include "rtf/write/DocumentWriter.h"

#include "rtf/write/ParagraphWords.h"
#include "rtf/write/PictureWords.h"
#include "rtf/write/TableLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace rtf {

namespace {

// A character of Cyrillic text takes four bytes; room reserved and never used costs nothing,
// while growing the buffer copies all of it.
constexpr qsizetype ReservedBytesPerCharacter = 5;

// Qt keeps a block in front of a table that opens the document; the author wrote none.
bool isBlockBeforeOpeningTable(const QTextFrame::iterator& at) {
    // A block of length 1 holds nothing but its separator, so it is empty. The iterator is copied
    // before it moves on, which leaves the caller's loop where it was.
    const QTextBlock block = at.currentBlock();
    QTextFrame::iterator next = at;
    ++next;
    return block.isValid() && block.length() == 1 && !next.atEnd() &&
           qobject_cast<const QTextTable*>(next.currentFrame());
}

// The blocks of a cell in reading order; a table inside a cell gives its cells' blocks row by row.
void collectBlocks(QTextFrame::iterator at, std::vector<QTextBlock>& blocks) {
    for (; !at.atEnd(); ++at) {
        // An iterator stands on either a child frame or a block; currentFrame is null for a block.
        if (const QTextFrame* frame = at.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
                // cellAt returns the same cell for each place that a merged cell covers, so only
                // its first place is taken. A cell over columns 0 and 1 is collected at column 0
                // and passed over at column 1.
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

// characters_ keeps references to fonts_ and colours_, so both have to stay declared before it in
// the class.
DocumentWriter::DocumentWriter(const QTextDocument& document)
    : document_(document), fonts_(document.defaultFont().family()),
      characters_(document.defaultFont(), fonts_, colours_), lists_(document.indentWidth()) {}

QByteArray DocumentWriter::write() {
    declareTables();
    output_.reserve(document_.characterCount() * ReservedBytesPerCharacter);
    writeHeader();
    writeFrame(*document_.rootFrame());
    output_.closeGroup();
    output_.endLine();
    return output_.take();
}

// Walking by block rather than by frame also reaches the text inside cells and nested frames. The
// block's own format is declared beside those of its fragments because writeParagraph writes it
// for the paragraph mark.
void DocumentWriter::declareTables() {
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        characters_.declare(block.charFormat());
        for (QTextBlock::iterator at = block.begin(); !at.atEnd(); ++at)
            characters_.declare(at.fragment().charFormat());
        if (const QTextList* list = block.textList())
            lists_.declare(*list);
    }
}

// The group opened here holds the whole document and stays open; write closes it after the body.
void DocumentWriter::writeHeader() {
    output_.openGroup();
    output_.word("rtf", 1);
    output_.word("ansi");
    output_.word("ansicpg", 1251);
    if (const std::optional<int> font = fonts_.defaultNumber())
        output_.word("deff", *font);
    output_.word("uc", 1);
    output_.endLine();
    fonts_.write(output_);
    colours_.write(output_);
    lists_.writeTables(output_);
}

// opensDocument holds only for the first item of the root frame. An empty block in front of a
// later table is therefore written as a paragraph.
void DocumentWriter::writeFrame(const QTextFrame& frame) {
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
            output_.word("par");
            output_.endLine();
        }
    }
}

// RTF has no word for a table as a whole: it is a run of rows, so each row repeats the full
// definition before its cells.
void DocumentWriter::writeTable(const QTextTable& table) {
    const std::vector<int> rightEdges = columnRightEdges(table, document_);
    for (int row = 0; row < table.rows(); ++row) {
        writeRowDefinition(table, row, rightEdges);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            std::vector<QTextBlock> blocks;
            // A merged cell holds its text at its first place; the places it covers stay empty.
            if (cell.row() == row && cell.column() == column)
                collectBlocks(cell.begin(), blocks);
            // An empty or covered place still gets its \cell, since a row needs as many \cell
            // words as its definition has \cellx. \pard and \intbl stand in for the paragraph that
            // is not there.
            if (blocks.empty()) {
                output_.word("pard");
                output_.word("intbl");
            }
            for (size_t index = 0; index < blocks.size(); ++index) {
                writeParagraph(blocks[index], Place::Cell);
                // \cell ends the last paragraph itself, so \par goes only between blocks: three
                // blocks give two.
                if (index + 1 < blocks.size())
                    output_.word("par");
            }
            output_.word("cell");
            output_.endLine();
        }
        output_.word("row");
        output_.endLine();
    }
}

// Describes one cell for each grid column, merged or not. The first place of a merge gets clmgf or
// clvmgf and the covered ones clmrg or clvmrg, so a cell over columns 0 and 1 gives clmgf and then
// clmrg.
void DocumentWriter::writeRowDefinition(const QTextTable& table, int row,
                                        const std::vector<int>& rightEdges) {
    const QTextTableFormat format = table.format();
    output_.word("trowd");
    output_.word("trgaph", twips(format.cellPadding()));
    const int border = borderTwips(format);
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.rowSpan() > 1)
            output_.word(cell.row() == row ? "clvmgf" : "clvmrg");
        if (cell.columnSpan() > 1)
            output_.word(cell.column() == column ? "clmgf" : "clmrg");
        if (border > 0) {
            for (const char* side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                output_.word(side);
                output_.word("brdrs");
                output_.word("brdrw", border);
            }
        }
        // \cellx ends the description of a cell, so its merge and border words have to come before
        // it.
        output_.word("cellx", rightEdges[size_t(column)]);
    }
    output_.endLine();
}

// \pard resets the paragraph format, including \intbl, so it goes first and \intbl is written
// again for each paragraph in a cell.
void DocumentWriter::writeParagraph(const QTextBlock& block, Place place) {
    output_.word("pard");
    if (place == Place::Cell)
        output_.word("intbl");
    writeParagraphFormat(output_, block, document_.indentWidth());
    if (block.textList())
        lists_.writeItemStart(output_, block, characters_);
    // The paragraph mark keeps the block's own format, which an empty paragraph shows.
    characters_.write(output_, block.charFormat());
    writeRuns(block);
}

void DocumentWriter::writeRuns(const QTextBlock& block) {
    for (QTextBlock::iterator at = block.begin(); !at.atEnd(); ++at) {
        const QTextFragment fragment = at.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // Equal images next to each other share one fragment.
            for (qsizetype image = 0; image < fragment.length(); ++image)
                writePicture(output_, document_, format.toImageFormat());
            // The text of an image fragment is only object replacement characters, which must not
            // be written as text.
            continue;
        }
        // Closing the group undoes the run's format, so the block's own format from writeParagraph
        // is in force again at the \par or \cell that follows.
        output_.openGroup();
        characters_.write(output_, format);
        output_.text(fragment.text());
        output_.closeGroup();
    }
}

} // namespace rtf
