#pragma once

#include "question_base/model/BaseModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading back the sheets the export writes, independently of the import: the zip's entries
// through minizip, their XML through QXmlStreamReader.

// The names of a zip's entries in their order; empty for a file that is no zip.
QStringList zipEntryNames(const QString& archive);
// An entry's bytes; "@none" when the archive lacks it.
QByteArray zipEntry(const QString& archive, const QString& name);
// Whether the entry is stored as it is rather than compressed.
bool zipEntryStored(const QString& archive, const QString& name);

// What a sheet keeps of a base, one line a slot: topic, cost, right answer, the question and its
// answers as questionParts gives them, and the picture's size and pixels (a hash).
QStringList sheetSummaryOf(const BaseModel& model);

// The cells of the first sheet, row by row from the first, as text: numbers as their digits,
// lines of a cell joined by "\n", runs of spaces and tabs as they stand. Trailing empty cells of
// a row and trailing empty rows are left out. The format is taken from the name's ending.
QList<QStringList> sheetCells(const QString& path);
