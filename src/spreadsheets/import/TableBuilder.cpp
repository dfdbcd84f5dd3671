/*
 * Gathers cells reported in any order into rows keyed by number, then turns them into a table in
 * ascending row order. A reader calls set and mergeDown while it parses and take at the end, which
 * copies merged values down through the same set and so under the same limits. The limits on rows
 * and cells are checked before the rows and cells they guard are allocated.
 */
#include "spreadsheets/import/TableBuilder.h"

#include "base_reading/io/Errors.h"
#include "spreadsheets/import/SheetLimits.h"

#include <utility>

TableBuilder::TableBuilder(QString file) : file_(std::move(file)) {}

void TableBuilder::checkRowNumber(qint64 row) const {
    if (row < 1 || row > MaxSheetRowNumber)
        throw SpreadsheetError(file_, QStringLiteral("строка %1 — за пределами листа: в листе "
                                                     "не больше %2 строк")
                                          .arg(row)
                                          .arg(MaxSheetRowNumber));
}

void TableBuilder::checkColumn(qint64 column) const {
    if (column < 0 || column >= MaxSheetColumns)
        throw SpreadsheetError(file_, QStringLiteral("столбец %1-й — за пределами листа: в листе "
                                                     "не больше %2 столбцов")
                                          .arg(column + 1)
                                          .arg(MaxSheetColumns));
}

void TableBuilder::set(qint64 row, qint64 column, const QString& text) {
    if (text.isEmpty())
        return;
    // Both checks come before the casts to int: a row number within the limit fits one, while a
    // larger number could be cut down to the key of another row.
    checkRowNumber(row);
    checkColumn(column);
    auto found = rows_.find(int(row));
    if (found == rows_.end()) {
        if (rows_.size() >= MaxSheetRows)
            throw SpreadsheetError(
                file_, QStringLiteral("в листе больше %1 строк с текстом — это не таблица "
                                      "вопросов")
                           .arg(MaxSheetRows));
        found = rows_.insert(int(row), QStringList());
    }
    QStringList& cells = *found;
    if (column >= cells.size()) {
        // Only the growth of the row is counted, gaps included: a row of 2 cells given column 4
        // adds 4 + 1 - 2 = 3. Setting a cell inside the row's present width costs nothing.
        cells_ += column + 1 - cells.size();
        if (cells_ > MaxSheetCells)
            throw SpreadsheetError(
                file_, QStringLiteral("в листе больше %1 ячеек — это не таблица вопросов")
                           .arg(MaxSheetCells));
        cells.resize(column + 1);
    }
    cells[column] = text;
}

// Only records the range, as its first cell may not have been set yet. A range within one row has
// nothing to fill and is dropped.
void TableBuilder::mergeDown(qint64 firstRow, qint64 lastRow, qint64 column) {
    checkRowNumber(firstRow);
    checkRowNumber(lastRow);
    checkColumn(column);
    if (lastRow > firstRow)
        merges_.append({firstRow, lastRow, column});
}

CellTable TableBuilder::take() {
    // Merges may overlap, so that filling them could set the same cells over and over: the cells
    // they fill count against the limit of cells, whether or not they were set before.
    qint64 filled = 0;
    for (const Merge& merge : std::as_const(merges_)) {
        // A missing row or a column past the row's end reads as empty, and such a merge leaves the
        // cells below it as they are.
        const QString value = rows_.value(int(merge.firstRow)).value(merge.column);
        if (value.isEmpty())
            continue;
        // Rows 2 to 5 add 3, since the first row already holds the value. The sum is checked
        // before the loop, so a huge range is refused before it is filled.
        filled += merge.lastRow - merge.firstRow;
        if (filled > MaxSheetCells)
            throw SpreadsheetError(
                file_, QStringLiteral("объединённые ячейки листа покрывают больше %1 ячеек — это "
                                      "не таблица вопросов")
                           .arg(MaxSheetCells));
        for (qint64 row = merge.firstRow + 1; row <= merge.lastRow; ++row)
            set(row, merge.column, value);
    }
    CellTable table;
    table.rows.reserve(rows_.size());
    for (auto row = rows_.cbegin(); row != rows_.cend(); ++row)
        table.rows.append({row.key(), row.value()});
    rows_.clear();
    return table;
}
