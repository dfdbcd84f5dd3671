#pragma once

#include "base/BaseModel.h"

// A new base made from a spreadsheet saved as CSV, one question a row. A table with problems
// fails with a message that lists them by row and column.
BaseModel importBaseTable(const QString& tablePath);
