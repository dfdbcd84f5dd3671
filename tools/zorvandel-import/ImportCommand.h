#pragma once

#include <QString>

// Imports the spreadsheet tablePath (XLSX, ODS or CSV) into folder as base.txt with its questions/
// folder. Problems of the file and failures to write go to stderr in Russian, in UTF-8; a base
// already in folder is replaced only when replace is set. Returns 0 when the base is written, 1
// otherwise.
int runImportCommand(const QString& tablePath, const QString& folder, bool replace);
