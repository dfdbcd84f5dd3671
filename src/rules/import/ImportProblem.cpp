/*
 * Builds the line an author reads for one import problem, putting whichever parts of its place are
 * known before the text.
 */
#include "rules/import/ImportProblem.h"

#include <QStringList>

QString describeImportProblem(const ImportProblem& problem) {
    QStringList place;
    if (problem.row > 0)
        place.append(QStringLiteral("строка %1").arg(problem.row));
    if (!problem.column.isEmpty())
        place.append(QStringLiteral("столбец %1").arg(problem.column));
    // With row 0 and no column the text stands alone, without a colon.
    return place.isEmpty() ? problem.text
                           : place.join(QStringLiteral(", ")) + QStringLiteral(": ") + problem.text;
}
