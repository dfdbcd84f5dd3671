#pragma once

#include "spreadsheets/import/CellTable.h"

class ZipArchive;

// True when the archive is an OpenDocument spreadsheet: its mimetype says so and it holds its
// content.
bool isOds(const ZipArchive& archive);

// The first sheet of an OpenDocument spreadsheet. Cells come from their paragraphs (spaces, tabs
// and line breaks as written), numbers and the cached values of formulas; repeated rows and
// columns count as many times as they repeat, and a cell spanning rows counts its value for every
// row it spans. Fails with a SpreadsheetError on a damaged file or one past the limits of
// SheetLimits.h.
CellTable readOds(const ZipArchive& archive);
