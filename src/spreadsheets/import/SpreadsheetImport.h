#pragma once

#include "spreadsheets/import/BaseFromTable.h"

#include <QByteArrayView>
#include <QString>

// Builds a base from a spreadsheet of one question a row (see importTable), its first sheet only.
// The format is told by the content, not by the name: a zip archive with the parts of an XLSX
// workbook or an OpenDocument spreadsheet, or else text without control characters, read as CSV.
// Anything else, a damaged archive, or a file past the limits of SheetLimits.h fails with a
// SpreadsheetError naming file. Picture paths are relative to folder.
SpreadsheetImport importSpreadsheet(QByteArrayView bytes, const QString& folder,
                                    const QString& file = QString());

// The same for a file, with pictures relative to its folder. A file that cannot be read fails with
// the cannot-open message.
SpreadsheetImport importSpreadsheetFile(const QString& path);
