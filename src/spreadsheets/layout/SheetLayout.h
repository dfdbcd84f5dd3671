#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The sheet a base goes out to and comes back from: one question a row, under a header that names
// the columns. The export and the template write the columns in this order; the import finds
// them by their header names, in any order.

inline constexpr int SheetAnswerCount = 4;

enum SheetColumn {
    TopicColumn,
    CostColumn,
    QuestionColumn,
    FirstAnswerColumn,
    RightColumn = FirstAnswerColumn + SheetAnswerCount,
    PictureColumn,
    SheetColumnCount
};

// One question as a row of the sheet.
struct SheetRow {
    QString topic;
    int cost = 0;
    QString question;
    std::array<QString, SheetAnswerCount> answers;
    // 0 while the base has none chosen: the cell stays empty, as the author left it.
    int right = 0;
    // The picture's file name, relative to the sheet's folder; empty for none.
    QString picture;
};

// The name a column goes by in the import's messages when the header does not name it, in lower
// case ("тема", "ответ 1", "верный ответ").
QString sheetColumnName(int column);

// The header of a table made to be imported, such as a template or an exported base: each column
// under its name, capitalised ("Тема", "Ответ 1", "Верный ответ"), in column order.
QStringList importHeader();
