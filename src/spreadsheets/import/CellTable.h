#pragma once

#include "spreadsheets/import/ImportProblem.h"

#include <QList>
#include <QStringList>
#include <QStringView>

// One row of a sheet as the import reads it: the row number the spreadsheet shows, counted from 1,
// and the cells' text by column, column A first. The cells past the last one that holds text are
// left out.
struct TableRow {
    int row = 0;
    QStringList cells;
};

// The first sheet of a spreadsheet, whatever format it came in: its rows in order, and the
// problems that reading it found (a CSV quote that is never closed).
struct CellTable {
    QList<TableRow> rows;
    QList<ImportProblem> problems;
};

// The spreadsheet's letters for a column counted from 0: A..Z, AA...
QString columnLetters(qsizetype column);

// The text a number cell stands for, from the number as the file keeps it: whole numbers without a
// fraction, so that a cost kept as 10 or 10.0 reads as "10"; others in at most 15 significant
// digits, the precision spreadsheets show. Text that is no number stays as it is.
QString numberText(QStringView value);
