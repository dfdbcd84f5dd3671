/*
 * Turns a spreadsheet into a question base in three stages: read the table, stop if it has
 * problems, then save. Messages go to stderr and only the final summary to stdout, so the exit
 * code and stdout both tell whether a base was written.
 */
#include "ImportCommand.h"
#include "Print.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/ShownPath.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QDir>

int runImportCommand(const QString& tablePath, const QString& folder, bool replace) {
    const QString baseFile = QDir(folder).absoluteFilePath(QStringLiteral("base.txt"));
    try {
        SpreadsheetImport import = importSpreadsheetFile(tablePath);
        for (const ImportProblem& problem : import.problems)
            print(stderr, describeImportProblem(problem));
        // Problems are all printed before this stop, so one run lists them together; save is not
        // reached and base.txt stays as it was.
        if (!import.problems.isEmpty()) {
            print(stderr, QStringLiteral("Замечаний: %1. База не записана: исправьте таблицу.")
                              .arg(import.problems.size()));
            return 1;
        }
        // The callback ignores its argument and answers with the --replace flag.
        const QStringList notes =
            import.base.save(baseFile, [replace](const QString&) { return replace; });
        // Leftover old files are reported after the save and leave the result at 0.
        for (const QString& note : notes)
            print(stderr, QStringLiteral("Старый файл не удалён: %1").arg(note));
        for (const ImportProblem& warning : import.warnings)
            print(stderr, describeImportProblem(warning));
        print(stdout, QStringLiteral("База записана: %1 (тем: %2, стоимостей: %3).")
                          .arg(shownPath(baseFile))
                          .arg(import.base.topicCount())
                          .arg(import.base.costCount()));
        return 0;
    } catch (const SaveRefusedError&) {
        print(stderr, QStringLiteral("В «%1» уже есть база вопросов. Выберите другую папку или "
                                     "добавьте --replace, чтобы заменить её.")
                          .arg(shownPath(folder)));
    } catch (const GameFailure& failure) {
        print(stderr, failureText(failure.message()));
    }
    return 1;
}
