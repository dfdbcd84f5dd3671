/*
 * Turns a Qt table's format into the twips that RTF rows need. Column widths are settled in two
 * passes: the first adds up fixed and percentage widths, the second gives the variable columns
 * their share and sums everything into right edges.
 */
#include "rtf/write/TableLayout.h"

#include "rtf/write/ParagraphWords.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace rtf {

namespace {

// An A4 page less margins of 2 cm, for documents that have no width of their own yet.
constexpr int DefaultTextWidthTwips = 9638;
constexpr int MinColumnTwips = 15;
// Word's widest border.
constexpr int MaxBorderTwips = 75;

int textWidthTwips(const QTextDocument& document) {
    return document.textWidth() > 0 ? twips(document.textWidth()) : DefaultTextWidthTwips;
}

} // namespace

std::vector<int> columnRightEdges(const QTextTable& table, const QTextDocument& document) {
    const int columns = table.columns();
    const int textWidth = textWidthTwips(document);
    // Constraints that do not match the column count are dropped, and every column becomes
    // variable.
    QList<QTextLength> constraints = table.format().columnWidthConstraints();
    if (constraints.size() != columns)
        constraints = QList<QTextLength>(columns, QTextLength());

    std::vector<int> widths(size_t(columns), 0);
    int given = 0;
    int open = 0;
    for (int column = 0; column < columns; ++column) {
        const QTextLength& length = constraints[column];
        switch (length.type()) {
        case QTextLength::FixedLength:
            widths[size_t(column)] = twips(length.rawValue());
            break;
        case QTextLength::PercentageLength:
            widths[size_t(column)] = int(textWidth * length.rawValue() / 100);
            break;
        case QTextLength::VariableLength:
            ++open;
            continue;
        }
        given += widths[size_t(column)];
    }
    // With 9638 twips of text, a fixed column of 2638 and two variable ones, each variable column
    // gets 3500 and the edges are 2638, 6138 and 9638. If the given widths use up everything, the
    // share is 0.
    const int share = open > 0 ? std::max(textWidth - given, 0) / open : 0;
    std::vector<int> edges;
    int edge = 0;
    for (int column = 0; column < columns; ++column) {
        const bool isOpen = constraints[column].type() == QTextLength::VariableLength;
        // The minimum keeps each edge to the right of the one before.
        edge += std::max(isOpen ? share : widths[size_t(column)], MinColumnTwips);
        edges.push_back(edge);
    }
    return edges;
}

int borderTwips(const QTextTableFormat& format) {
    if (format.border() <= 0 || format.borderStyle() == QTextFrameFormat::BorderStyle_None)
        return 0;
    // A border too thin to reach one twip still counts as a border.
    return std::clamp(twips(format.border()), 1, MaxBorderTwips);
}

} // namespace rtf
