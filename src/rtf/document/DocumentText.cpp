/*
 * Reads a QTextDocument back as plain text by walking the top level of its root frame. A table
 * gives a line for each row, another block gives its own text, and the empty blocks that
 * isTableFiller() recognises are passed over. The lines are joined at the end, so no line break
 * follows the last one.
 */
#include "rtf/document/DocumentText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace rtf {

namespace {

// TextBuilder's appendShown() follows the same rules, so a change here needs one there to keep
// both texts alike.
QString blockText(const QTextBlock& block) {
    QString text = block.text();
    text.replace(QChar::LineSeparator, u'\n');
    text.remove(QChar::ObjectReplacementCharacter);
    text.remove(QChar::SoftHyphen);
    return text;
}

QString cellText(const QTextTableCell& cell) {
    QStringList paragraphs;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        // At a frame nested in the cell the iterator has no valid block, so the text of a nested
        // table is left out.
        if (const QTextBlock block = it.currentBlock(); block.isValid())
            paragraphs << blockText(block);
    }
    return paragraphs.join(u'\n');
}

void appendTable(QStringList& lines, const QTextTable& table) {
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A merged cell is reported at every position it covers; show it once.
            if (cell.row() == row && cell.column() == column)
                cells << cellText(cell);
        }
        // A cell merged over two of three columns leaves two texts and one tab.
        lines << cells.join(u'\t');
    }
}

} // namespace

QString documentText(const QTextDocument& document) {
    QStringList lines;
    const QTextFrame* root = document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            appendTable(lines, *table);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        if (isTableFiller(block))
            continue;
        lines << blockText(block);
    }
    return lines.join(u'\n');
}

bool isTableFiller(const QTextBlock& block) {
    // The length counts the block's separator, so 1 means an empty block.
    if (block.length() != 1)
        return false;
    const QTextDocument& document = *block.document();
    // frameAt() gives the innermost frame around a position, so a neighbour inside a table leads
    // to that table. An empty block between two tables is neither first nor last and is kept.
    const bool beforeFirstTable =
        block.blockNumber() == 0 &&
        qobject_cast<QTextTable*>(document.frameAt(block.next().position()));
    const bool afterLastTable =
        !block.next().isValid() && block.previous().isValid() &&
        qobject_cast<QTextTable*>(document.frameAt(block.previous().position()));
    return beforeFirstTable || afterLastTable;
}

} // namespace rtf
