#pragma once

#include "spreadsheets/import/CellTable.h"

class ZipArchive;

// True when the archive holds the parts of an XLSX workbook.
bool isXlsx(const ZipArchive& archive);

// The first sheet of an XLSX workbook, in the order the workbook lists its sheets. Cells come from
// the shared strings (rich text runs joined), inline strings, numbers, and the cached values of
// formulas; a merged range counts its first row's value for every row of the range. Fails with a
// SpreadsheetError on a damaged workbook or one past the limits of SheetLimits.h.
CellTable readXlsx(const ZipArchive& archive);
