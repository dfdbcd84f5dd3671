#pragma once

#include "spreadsheets/layout/SheetLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a sheet holds: the import's header, then a row per question.
struct SheetTable {
    QStringList header;
    QList<SheetRow> rows;
};

// A cell as a spreadsheet stores it: a number for the cost and the right answer, text otherwise;
// an empty text is an empty cell.
struct SheetCell {
    QString text;
    std::optional<int> number;
};

SheetCell sheetCell(const SheetRow& row, int column);

// How wide each column is drawn, in characters of the sheet's default font: its longest line,
// header included, with room to spare, and never wider than a screen shows whole.
QList<int> sheetColumnWidths(const SheetTable& table);

// An empty table for the import with one filled example row, for the author to write over.
SheetTable templateTable();
