/*
 * Writes a template, a base or the host's sheet to disk. Each export first checks the format its
 * file name asks for, then builds the bytes of every file in memory, and only then calls writeAll.
 * A wrong ending, an unread question or a picture that cannot be encoded therefore fails before
 * any file is touched.
 */
#include "spreadsheets/export/BaseExport.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/ShownPath.h"
#include "question_base/model/FileSystem.h"
#include "question_base/model/FileWriting.h"
#include "spreadsheets/export/BaseSheet.h"
#include "spreadsheets/export/CsvSheet.h"
#include "spreadsheets/export/HostSheet.h"
#include "spreadsheets/export/OdsSheet.h"
#include "spreadsheets/export/XlsxSheet.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace {

using FileList = QList<std::pair<QString, QByteArray>>;

// With sheetOnly the name must ask for a table format, without it for the PDF, so no ending suits
// both.
ExportFormat formatOf(const QString& path, bool sheetOnly) {
    const std::optional<ExportFormat> format = exportFormatOf(path);
    if (!format || (sheetOnly && *format == ExportFormat::HostSheetPdf))
        throw GameFailure(QStringLiteral("«%1»: таблица пишется в файл .xlsx, .ods или .csv")
                              .arg(shownPath(path)));
    if (!sheetOnly && *format != ExportFormat::HostSheetPdf)
        throw GameFailure(
            QStringLiteral("«%1»: лист ведущего пишется в файл .pdf").arg(shownPath(path)));
    return *format;
}

QByteArray sheetBytes(const SheetTable& table, ExportFormat format, const QString& path) {
    switch (format) {
    case ExportFormat::Xlsx:
        return xlsxSheet(table, path);
    case ExportFormat::Ods:
        return odsSheet(table, path);
    // formatOf has already refused the PDF for tables, which leaves CSV.
    default:
        return csvSheet(table);
    }
}

QByteArray pngBytes(const QImage& picture, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed encoding is reported against the file the picture was meant for, though nothing has
    // been written there yet.
    if (!writer.write(picture))
        throw WriteError(path, writer.errorString());
    return bytes;
}

// Writes every file; after a failure the files that were not there before are taken away, and
// those it replaced keep their new, whole contents.
void writeAll(const FileList& files) {
    // Noted before writing, because afterwards a new file cannot be told from a replaced one.
    QStringList existing;
    for (const auto& [path, bytes] : files)
        if (QFileInfo::exists(path))
            existing << path;
    // Declared outside the try so that the handler can still read what writeFiles put in it.
    QStringList placed;
    try {
        writeFiles(files, placed);
    } catch (const WriteError&) {
        // If the sheet replaced an old file and its first picture was new when a later one failed,
        // the picture is removed and the sheet stays.
        for (const QString& path : placed)
            if (!existing.contains(path))
                removeFile(path);
        throw;
    }
    // The files of one export share a folder, so the first one's is enough. The list must not be
    // empty.
    syncFolder(QFileInfo(files.constFirst().first).absolutePath());
}

} // namespace

std::optional<ExportFormat> exportFormatOf(const QString& path) {
    // Only the part after the last dot counts: "quiz.v2.XLSX" gives "xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xlsx"))
        return ExportFormat::Xlsx;
    if (suffix == QStringLiteral("ods"))
        return ExportFormat::Ods;
    if (suffix == QStringLiteral("csv"))
        return ExportFormat::Csv;
    if (suffix == QStringLiteral("pdf"))
        return ExportFormat::HostSheetPdf;
    return std::nullopt;
}

void exportTemplate(const QString& path) {
    const ExportFormat format = formatOf(path, true);
    writeAll({{path, sheetBytes(templateTable(), format, path)}});
}

ExportedFiles exportSheet(const BaseModel& base, const QString& path) {
    const ExportFormat format = formatOf(path, true);
    const QFileInfo sheetFile(path);
    // The stem keeps all but the last ending, so pictures of "quiz.v2.xlsx" are named like
    // "quiz.v2-2.png".
    const BaseSheet sheet = baseSheet(base, sheetFile.completeBaseName());
    FileList files{{path, sheetBytes(sheet.table, format, path)}};
    for (const auto& [name, picture] : sheet.pictures) {
        const QString picturePath = sheetFile.dir().filePath(name);
        files.append({picturePath, pngBytes(picture, picturePath)});
    }
    writeAll(files);
    return {path, int(sheet.pictures.size())};
}

void exportHostSheet(const BaseModel& base, const QString& title, const QString& path) {
    // Called only for its check of the ending.
    formatOf(path, false);
    writeAll({{path, hostSheetPdf(base, title, path)}});
}
