#pragma once

#include <QString>

// A problem of a spreadsheet. row is the row the spreadsheet shows (the header is row 1), 0 for
// the file as a whole; column is the column as the header names it, with its letter, empty when
// the problem is not one column's.
struct ImportProblem {
    int row = 0;
    QString column;
    QString text;
};

// "строка 3, столбец C «стоимость»: "abc" — не число", for the author to read.
QString describeImportProblem(const ImportProblem& problem);
