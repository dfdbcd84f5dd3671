/*
 * Puts the row and the column, each only when the problem has one, before its text in the shared
 * wording.
 */
#include "spreadsheets/import/ImportProblem.h"

#include "question_base/check/ProblemWording.h"

#include <QStringList>

QString describeImportProblem(const ImportProblem& problem) {
    QStringList place;
    if (problem.row > 0)
        place.append(lineInPlace(problem.row));
    if (!problem.column.isEmpty())
        place.append(QStringLiteral("столбец %1").arg(problem.column));
    return problemAt(place, problem.text);
}
