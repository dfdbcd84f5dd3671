/*
 * Turns a spreadsheet into a base, or fails with one message that lists what is wrong. The
 * import's result is judged by its two lists: problems end in a GameFailure, warnings come back
 * beside the base, and with neither the warning text is empty.
 */
#include "editor/files/TableImport.h"

#include "base_reading/io/Errors.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// A message box shows this many; the rest are counted.
constexpr int ListedProblems = 20;

QString listed(const QList<ImportProblem>& problems) {
    QStringList lines;
    for (const ImportProblem& problem :
         problems.first(std::min<qsizetype>(ListedProblems, problems.size())))
        lines << describeImportProblem(problem);
    // With 23 problems, 20 are listed and the closing line counts the other 3; with exactly 20
    // there is no such line.
    if (problems.size() > ListedProblems)
        lines << QStringLiteral("…и ещё %1.").arg(problems.size() - ListedProblems);
    return lines.join(u'\n');
}

} // namespace

ImportedTable importBaseTable(const QString& tablePath) {
    SpreadsheetImport imported = importSpreadsheetFile(tablePath);
    const QString table = QFileInfo(tablePath).fileName();
    if (imported.problems.isEmpty()) {
        if (imported.warnings.isEmpty())
            return {std::move(imported.base), QString()};
        return {
            std::move(imported.base),
            QStringLiteral("Таблица «%1» импортирована, но не всё покажется в игре целиком:\n\n%2")
                .arg(table, listed(imported.warnings))};
    }
    throw GameFailure(QStringLiteral("Таблицу «%1» не удалось импортировать:\n\n%2")
                          .arg(table, listed(imported.problems)));
}
