#pragma once

#include "question_base/model/BaseModel.h"

#include <QString>

// A base made from a spreadsheet, and what the author should hear about it.
struct ImportedTable {
    BaseModel base;
    // The questions the game will not show whole, by row; empty when there are none.
    QString warning;
};

// A new base made from a spreadsheet (XLSX, ODS or CSV), one question a row. A table with problems
// fails with a message that lists them by row and column.
ImportedTable importBaseTable(const QString& tablePath);
