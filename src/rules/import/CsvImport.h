#pragma once

#include "rules/base/BaseModel.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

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

struct CsvImport {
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

// Builds a base from a spreadsheet saved as CSV: a header row naming the columns topic, cost,
// question, answers 1 to 4, right answer and an optional picture (in Russian or English, in any
// order), then one row per question. Topics and costs take the order in which they first appear;
// each question's text is the question followed by its four answers as a numbered list, in Arial
// at the largest size from LargestImportedPoints down to SmallestImportedPoints at which it shows
// whole in the game's text area (fitsQuestionTextArea); one that never does is written at the
// smallest size with a warning. Picture paths are relative to folder. Laying text out needs a
// QGuiApplication.
CsvImport importCsv(QByteArrayView bytes, const QString& folder);

// The header of a table made to be imported, such as a template or an exported base: each column
// under the name its problems give it, capitalised ("Тема", "Ответ 1", "Верный ответ"), in the
// order topic, cost, question, answers 1 to 4, right answer, picture.
QStringList importHeader();

// The same for a CSV file, with pictures relative to its folder. A file that cannot be read fails
// with the cannot-open message.
CsvImport importCsvFile(const QString& path);
