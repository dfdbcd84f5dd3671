#pragma once

#include "question_base/model/BaseModel.h"
#include "spreadsheets/import/CellTable.h"
#include "spreadsheets/import/ImportProblem.h"

#include <QList>
#include <QString>

// A base made from a spreadsheet, whatever its format.
struct SpreadsheetImport {
    // The base built from the rows; only filled when there are no problems.
    BaseModel base;
    // Every problem of the file, by row.
    QList<ImportProblem> problems;
    // What the base holds that the game will not show well, by row: questions too long to show
    // whole even at the smallest size. Only told when there are no problems.
    QList<ImportProblem> warnings;
};

// The sizes an imported question is written in, in points.
inline constexpr int LargestImportedPoints = 28;
inline constexpr int SmallestImportedPoints = 14;

// Builds a base from the first sheet of a spreadsheet: a header row naming the columns topic, cost,
// question, answers 1 to 4, right answer and an optional picture (in Russian or English, in any
// order), then one row per question; the problems its reader found come first in their rows.
// Topics and costs take the order in which they first appear; each question's text is the
// question followed by its four answers as a numbered list, in Arial at the largest size from
// LargestImportedPoints down to SmallestImportedPoints at which it shows whole in the game's text
// area (fitsQuestionTextArea); one that never does is written at the smallest size with a
// warning. Picture paths are relative to folder. Laying text out needs a QGuiApplication.
SpreadsheetImport importTable(const CellTable& table, const QString& folder);
