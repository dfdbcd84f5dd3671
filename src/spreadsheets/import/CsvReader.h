#pragma once

#include "spreadsheets/import/CellTable.h"

#include <QByteArrayView>
#include <QChar>

// A CSV file as a table: one row a record, counted from 1 as a spreadsheet shows it, its fields
// the cells. A blank line is a row of one empty cell, as it is a blank row in the spreadsheet. A
// quoted field the file never closes is a problem of the row it opens in.
struct CsvTable {
    QChar separator;
    CellTable cells;
};

// Reads CSV as Excel and LibreOffice save it. The text is UTF-8, with or without a byte-order
// mark, or else Windows-1251. Fields are separated by ";" or ",", whichever the first line holds
// more of outside quotes; a field in double quotes may hold the separator, line breaks (kept as
// "\n") and doubled quotes standing for one. Records end at LF, CR LF or CR.
CsvTable readCsv(QByteArrayView bytes);
