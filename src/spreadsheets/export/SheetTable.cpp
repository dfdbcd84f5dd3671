/*
 * Turns a question's row into cells and works out the columns' widths, for the spreadsheet writers
 * to share. sheetCell is the one place that maps a column to its value, and the widths are
 * measured on its result, so they follow what is really written.
 */
#include "spreadsheets/export/SheetTable.h"

#include <algorithm>

namespace {

// A column as wide as the longest of its lines, plus a little for the cell's own margins.
constexpr int WidthAllowance = 2;
// Wider columns would push the ones to their right off a laptop's screen.
constexpr int MaxColumnWidth = 60;

// An empty text gives 0, as its split yields one empty line.
int longestLine(const QString& text) {
    qsizetype longest = 0;
    for (QStringView line : QStringView(text).split(u'\n'))
        longest = std::max(longest, line.size());
    return int(longest);
}

} // namespace

SheetCell sheetCell(const SheetRow& row, int column) {
    switch (column) {
    case TopicColumn:
        return {row.topic, std::nullopt};
    case CostColumn:
        return {QString::number(row.cost), row.cost};
    case QuestionColumn:
        return {row.question, std::nullopt};
    case RightColumn:
        // Zero means that no right answer is known, and becomes an empty cell rather than a 0.
        if (row.right == 0)
            return {};
        return {QString::number(row.right), row.right};
    case PictureColumn:
        return {row.picture, std::nullopt};
    // Takes the answers' columns, so the column must lie within the sheet.
    default:
        return {row.answers[column - FirstAnswerColumn], std::nullopt};
    }
}

QList<int> sheetColumnWidths(const SheetTable& table) {
    QList<int> widths;
    for (int column = 0; column < SheetColumnCount; ++column) {
        int width = longestLine(table.header.value(column));
        for (const SheetRow& row : table.rows)
            width = std::max(width, longestLine(sheetCell(row, column).text));
        // A longest line of 30 gives 32; from 58 on the width stays at 60.
        widths << std::min(width + WidthAllowance, MaxColumnWidth);
    }
    return widths;
}

SheetTable templateTable() {
    SheetRow example;
    example.topic = QStringLiteral("Реки");
    example.cost = 10;
    example.question = QStringLiteral("Какая река самая длинная в Европе?");
    example.answers = {QStringLiteral("Дунай"), QStringLiteral("Волга"), QStringLiteral("Днепр"),
                       QStringLiteral("Рейн")};
    // Counted from 1: the second answer.
    example.right = 2;
    return {importHeader(), {example}};
}
