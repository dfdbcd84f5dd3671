#include "spreadsheets/import/SpreadsheetImport.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/InputFile.h"
#include "base_reading/io/ShownPath.h"
#include "spreadsheets/import/CsvReader.h"
#include "spreadsheets/import/OdsReader.h"
#include "spreadsheets/import/SheetLimits.h"
#include "spreadsheets/import/XlsxReader.h"
#include "spreadsheets/import/ZipArchive.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Text as Excel and LibreOffice save it has no control characters but tabs and line ends (and a
// form feed or the DOS end-of-file mark some old programs leave); a binary file, an old .xls or
// text in UTF-16 has NUL bytes and others.
bool isText(QByteArrayView bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
               byte != 0x1A;
    });
}

[[noreturn]] void notASpreadsheet(const QString& file) {
    throw SpreadsheetError(file, QStringLiteral("это не таблица CSV, XLSX или ODS"));
}

CellTable readCells(QByteArrayView bytes, const QString& file) {
    if (!ZipArchive::looksLikeZip(bytes)) {
        if (!isText(bytes))
            notASpreadsheet(file);
        return readCsv(bytes).cells;
    }
    const ZipArchive archive(bytes, file);
    if (isOds(archive))
        return readOds(archive);
    if (isXlsx(archive))
        return readXlsx(archive);
    notASpreadsheet(file);
}

} // namespace

SpreadsheetImport importSpreadsheet(QByteArrayView bytes, const QString& folder,
                                    const QString& file) {
    return importTable(readCells(bytes, file), folder);
}

SpreadsheetImport importSpreadsheetFile(const QString& path) {
    const QByteArray bytes = readFileUpTo(path, MaxSpreadsheetFileSize);
    if (bytes.size() > MaxSpreadsheetFileSize)
        throw SpreadsheetError(shownPath(path),
                               QStringLiteral("файл больше %1 МБ — это не таблица вопросов")
                                   .arg(MaxSpreadsheetFileSize / (1024 * 1024)));
    return importSpreadsheet(bytes, QFileInfo(path).absolutePath(), shownPath(path));
}
