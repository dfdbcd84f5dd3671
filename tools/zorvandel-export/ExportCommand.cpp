/*
 * Writes a base as a spreadsheet or a host's sheet, or writes a template without any base.
 * runExportCommand settles the form of the arguments and the target's format first, then hands
 * over to writeTemplate or writeBase, which confirm on stdout. Wrong arguments end in usage with
 * status 2, while a GameFailure thrown during the work is caught in runExportCommand and becomes
 * status 1.
 */
#include "ExportCommand.h"
#include "Print.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/ShownPath.h"
#include "question_base/model/BaseModel.h"
#include "spreadsheets/export/BaseExport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

int usage(const QString& problem = {}) {
    if (!problem.isEmpty())
        print(stderr, problem);
    print(stderr, QStringLiteral("Использование:\n"
                                 "  zorvandel-export --template ШАБЛОН.xlsx|.ods|.csv\n"
                                 "  zorvandel-export БАЗА ТАБЛИЦА.xlsx|.ods|.csv\n"
                                 "  zorvandel-export БАЗА ЛИСТ-ВЕДУЩЕГО.pdf"));
    return 2;
}

// A file whose name starts with a dash is therefore refused unless written with a folder, as
// ./-base.
bool isOption(const QString& argument) {
    return argument.startsWith(u'-');
}

int writeTemplate(const QString& path) {
    exportTemplate(path);
    print(stdout, QStringLiteral("Шаблон записан: %1").arg(shownPath(path)));
    return 0;
}

int writeBase(const QString& baseFile, const QString& path, ExportFormat format) {
    const BaseModel base = BaseModel::open(baseFile);
    if (format == ExportFormat::HostSheetPdf) {
        exportHostSheet(base, QFileInfo(baseFile).completeBaseName(), path);
        print(stdout, QStringLiteral("Лист ведущего записан: %1 (тем: %2, стоимостей: %3).")
                          .arg(shownPath(path))
                          .arg(base.topicCount())
                          .arg(base.costCount()));
        return 0;
    }
    // The target's extension has been checked by the caller, so what is left here is a spreadsheet
    // format.
    const ExportedFiles written = exportSheet(base, path);
    print(stdout, QStringLiteral("Таблица записана: %1 (вопросов: %2, картинок рядом с ней: %3).")
                      .arg(shownPath(path))
                      .arg(base.topicCount() * base.costCount())
                      .arg(written.pictures));
    return 0;
}

} // namespace

int runExportCommand(const QStringList& arguments) {
    // With no arguments value(0) gives an empty string, where at(0) would be out of range.
    const bool isTemplate = arguments.value(0) == QStringLiteral("--template");
    const QStringList files = isTemplate ? arguments.mid(1) : arguments;
    // Also catches --template in second place, which would otherwise pass as a file name.
    if (files.size() != (isTemplate ? 1 : 2) || std::any_of(files.begin(), files.end(), isOption))
        return usage();
    // The size check above guarantees a last element, and both forms name the target last.
    const QString& target = files.constLast();
    const std::optional<ExportFormat> format = exportFormatOf(target);
    // A host's sheet needs a base's questions, so a template cannot be a .pdf.
    if (!format || (isTemplate && *format == ExportFormat::HostSheetPdf))
        return usage(QStringLiteral("«%1»: %2")
                         .arg(shownPath(target),
                              isTemplate ? QStringLiteral("шаблон пишется в файл .xlsx, "
                                                          ".ods или .csv")
                                         : QStringLiteral("таблица пишется в файл .xlsx, "
                                                          ".ods или .csv, лист ведущего — "
                                                          "в .pdf")));
    try {
        return isTemplate ? writeTemplate(target) : writeBase(files.constFirst(), target, *format);
    } catch (const GameFailure& failure) {
        print(stderr, failureText(failure.message()));
    }
    // Reached only after a caught failure.
    return 1;
}
