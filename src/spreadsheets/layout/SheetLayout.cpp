/*
 * Gives sheet columns their Russian names, in lower case for messages and capitalised for a
 * written header.
 */
#include "spreadsheets/layout/SheetLayout.h"

QString sheetColumnName(int column) {
    switch (column) {
    case TopicColumn:
        return QStringLiteral("тема");
    case CostColumn:
        return QStringLiteral("стоимость");
    case QuestionColumn:
        return QStringLiteral("вопрос");
    case RightColumn:
        return QStringLiteral("верный ответ");
    case PictureColumn:
        return QStringLiteral("картинка");
    default:
        // Answers count from 1: column 4 gives 4 - 3 + 1 = 2, "ответ 2".
        return QStringLiteral("ответ %1").arg(column - FirstAnswerColumn + 1);
    }
}

QStringList importHeader() {
    QStringList header;
    for (int column = 0; column < SheetColumnCount; ++column) {
        QString name = sheetColumnName(column);
        // Needs a non-empty name, which sheetColumnName returns for every column.
        name[0] = name[0].toUpper();
        header << name;
    }
    return header;
}
