/*
 * Imports a table whole or not at all: the base is returned only when the import found no problem,
 * otherwise a GameFailure carries the list.
 */
#include "editor/TableImport.h"

#include "base/CsvImport.h"
#include "io/Errors.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// A message box shows this many; the rest are counted.
constexpr int ListedProblems = 20;

} // namespace

BaseModel importBaseTable(const QString& tablePath) {
    CsvImport imported = importCsvFile(tablePath);
    if (imported.problems.isEmpty())
        return std::move(imported.base);
    QStringList lines;
    for (const ImportProblem& problem :
         imported.problems.first(std::min<qsizetype>(ListedProblems, imported.problems.size())))
        lines << describeImportProblem(problem);
    // With 23 problems, 20 are described and this line counts the other 3.
    if (imported.problems.size() > ListedProblems)
        lines << QStringLiteral("…и ещё %1.").arg(imported.problems.size() - ListedProblems);
    // Both values go into one arg call, so a %1 inside the file name is not replaced in turn.
    throw GameFailure(QStringLiteral("Таблицу «%1» не удалось импортировать:\n\n%2")
                          .arg(QFileInfo(tablePath).fileName(), lines.join(u'\n')));
}
