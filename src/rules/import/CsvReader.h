#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QStringList>

// One record of a CSV file: its fields and the row a spreadsheet shows it in, counted from 1.
// A blank line is a record of one empty field, as it is a blank row in the spreadsheet.
struct CsvRecord {
    int row = 0;
    QStringList fields;
};

struct CsvTable {
    QChar separator;
    QList<CsvRecord> records;
    // The row whose quoted field the file never closes; 0 when every quote is closed.
    int unclosedQuoteRow = 0;
};

// Reads CSV as Excel and LibreOffice save it. The text is UTF-8, with or without a byte-order
// mark, or else Windows-1251. Fields are separated by ";" or ",", whichever the first line holds
// more of outside quotes; a field in double quotes may hold the separator, line breaks (kept as
// "\n") and doubled quotes standing for one. Records end at LF, CR LF or CR.
CsvTable readCsv(QByteArrayView bytes);
