#pragma once

#include "spreadsheets/import/CellTable.h"

#include <QList>
#include <QMap>
#include <QString>

// Collects the cells a spreadsheet reader finds, in any order, into a CellTable, holding them to
// the limits of SheetLimits.h. Merged cells are filled when the table is taken, since XLSX lists
// its merges after the cells.
class TableBuilder {
public:
    // file names the spreadsheet in the messages of the limits.
    explicit TableBuilder(QString file);

    // Sets a cell; row counts from 1, column from 0. Empty text leaves the cell as it is.
    void set(qint64 row, qint64 column, const QString& text);

    // A merged range whose first row's cell in column counts for every row down to lastRow:
    // a topic written once for its questions.
    void mergeDown(qint64 firstRow, qint64 lastRow, qint64 column);

    CellTable take();

private:
    struct Merge {
        qint64 firstRow;
        qint64 lastRow;
        qint64 column;
    };

    void checkRowNumber(qint64 row) const;
    void checkColumn(qint64 column) const;

    QString file_;
    QMap<int, QStringList> rows_;
    qint64 cells_ = 0;
    QList<Merge> merges_;
};
