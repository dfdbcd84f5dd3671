#pragma once

#include "spreadsheets/export/SheetTable.h"

#include <QByteArray>

// Excel's limit on the text of one cell, in characters.
inline constexpr int MaxXlsxCellCharacters = 32767;

// The table as an Excel workbook of one sheet: the header in bold and kept in view, columns as
// wide as sheetColumnWidths gives, costs and right answers as numbers, and the right answer's
// column held to a whole number from 1 to 4 by the sheet's own data validation. A cell longer
// than Excel holds fails with a GameFailure naming its row and column; a workbook that cannot be
// put together fails with a WriteError for target, the file it was meant for.
QByteArray xlsxSheet(const SheetTable& table, const QString& target);
