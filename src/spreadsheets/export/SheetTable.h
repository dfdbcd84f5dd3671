#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

inline constexpr int SheetAnswerCount = 4;

// The columns of a sheet for the import, in the order of its header (importHeader()).
enum SheetColumn {
    TopicColumn,
    CostColumn,
    QuestionColumn,
    FirstAnswerColumn,
    RightColumn = FirstAnswerColumn + SheetAnswerCount,
    PictureColumn,
    SheetColumnCount
};

// One question as a row of a sheet for the import.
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

// What a sheet holds: the import's header, then a row per question.
struct SheetTable {
    QStringList header;
    QList<SheetRow> rows;
};

// A cell as a spreadsheet stores it: a number for the cost and the right answer, text otherwise;
// an empty text is an empty cell.
struct SheetCell {
    QString text;
    std::optional<int> number;
};

SheetCell sheetCell(const SheetRow& row, int column);

// How wide each column is drawn, in characters of the sheet's default font: its longest line,
// header included, with room to spare, and never wider than a screen shows whole.
QList<int> sheetColumnWidths(const SheetTable& table);

// An empty table for the import with one filled example row, for the author to write over.
SheetTable templateTable();
