#pragma once

#include "spreadsheets/export/SheetTable.h"

#include <QImage>
#include <QList>
#include <QString>

#include <utility>

class BaseModel;

// A base as a sheet for the import, with the pictures its picture column names.
struct BaseSheet {
    SheetTable table;
    // File name, relative to the sheet's folder, and picture.
    QList<std::pair<QString, QImage>> pictures;
};

// One row a question, topic by topic and cost by cost, so that the import gives topics and costs
// back in the base's order. A question's picture is named after the sheet and its row
// ("quiz-5.png" for the fifth row of quiz.xlsx). A question the base could not read when it was
// opened has no text to give: the base fails with a GameFailure naming it.
BaseSheet baseSheet(const BaseModel& base, const QString& sheetStem);

// Fails with the GameFailure baseSheet gives for the first question the base could not read;
// nothing when it read them all.
void requireEveryQuestionRead(const BaseModel& base);
