#pragma once

#include <QtGlobal>

// Limits that keep a hostile or broken spreadsheet from filling the memory or the time. Each lies
// far above what a quiz of the largest base the game plays (100 topics by 10 costs) needs, and
// going past one fails the import with a message that names it.

// The file itself, as read from the disk: a CSV of a full base with long questions is a few
// megabytes, and a spreadsheet with pictures in it rarely more.
inline constexpr qsizetype MaxSpreadsheetFileSize = 64 * 1024 * 1024;

// One part of a zipped spreadsheet when unpacked. A zip bomb packs gigabytes of repeated bytes
// into a few kilobytes and may declare any size it likes, so both the declared size and the bytes
// actually inflated are held to it.
inline constexpr qint64 MaxUnpackedPartSize = 64 * 1024 * 1024;

// Entries of a zip archive: a spreadsheet holds a dozen or two, a few more with pictures; a
// central directory of millions of entries would take the memory only to list them.
inline constexpr qint64 MaxZipEntries = 10000;

// Rows that hold text: a full base is 1,000 question rows.
inline constexpr int MaxSheetRows = 100000;

// Cells kept for the rows, the empty ones before a row's last text included: a full base is
// 9,000. A row repeated a million times over (ODS writes one element for it) stops here.
inline constexpr qint64 MaxSheetCells = 1000000;

// Columns: XFD, the last column Excel and LibreOffice show.
inline constexpr int MaxSheetColumns = 16384;

// The row numbers a sheet can hold: LibreOffice's largest sheets have 16,777,216 rows.
inline constexpr qint64 MaxSheetRowNumber = 16777216;

// Characters in one cell: a question with its answers is a few hundred.
inline constexpr qsizetype MaxCellText = 1000000;

// Strings in the shared-string table of an XLSX workbook: at most one a cell.
inline constexpr qsizetype MaxSharedStrings = MaxSheetCells;

// Nesting of XML elements: a sheet nests six or seven deep, rich text a few more; a reader that
// follows a million nested elements would keep a million open elements.
inline constexpr int MaxXmlDepth = 256;
