/*
 * Walks a QTextDocument's frame tree depth first and hands its paragraphs to a callback. Two
 * functions call each other, one for the contents of a frame or cell and one for a table's grid,
 * and a false from the callback is passed up through the levels, so the walk ends at once.
 */
#include "phones/question/ReadingOrder.h"

#include "rtf/document/DocumentText.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace phones {
namespace {

using Visit = std::function<bool(const QTextBlock&)>;

bool visitContents(QTextFrame::iterator it, const Visit& visit);

bool visitTable(const QTextTable& table, const Visit& visit) {
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            // With a cell merged over columns 0 and 1, cellAt(0, 1) gives the cell whose column()
            // is 0, so it is skipped there.
            const QTextTableCell cell = table.cellAt(row, column);
            // A merged cell is found at every position it covers.
            if (cell.row() != row || cell.column() != column)
                continue;
            if (!visitContents(cell.begin(), visit))
                return false;
        }
    }
    return true;
}

bool visitContents(QTextFrame::iterator it, const Visit& visit) {
    for (; !it.atEnd(); ++it) {
        if (const QTextFrame* frame = it.currentFrame()) {
            const auto* table = qobject_cast<const QTextTable*>(frame);
            if (!(table ? visitTable(*table, visit) : visitContents(frame->begin(), visit)))
                return false;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (block.isValid() && !rtf::isTableFiller(block) && !visit(block))
            return false;
    }
    return true;
}

} // namespace

void forEachParagraph(const QTextDocument& document,
                      const std::function<bool(const QTextBlock&)>& visit) {
    visitContents(document.rootFrame()->begin(), visit);
}

} // namespace phones
