// Arbitrary bytes as an XLSX workbook: a zip archive as it stands, or else the first sheet's XML,
// put into a workbook with shared strings, so that the XML reader is reached without a checksum
// to guess.
#include "base_reading/io/Errors.h"
#include "fakes/SheetFiles.h"
#include "spreadsheets/import/XlsxReader.h"
#include "spreadsheets/import/ZipArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QByteArray bytes =
            ZipArchive::looksLikeZip(input)
                ? input
                : xlsxWorkbook({QString::fromUtf8(input)},
                               QStringLiteral("<si><t>Тема</t></si><si><r><t>a</t></r>"
                                              "<r><t>b</t></r></si>"));
        const ZipArchive archive(bytes, QString());
        if (isXlsx(archive))
            readXlsx(archive);
    } catch (const GameFailure&) {
        // A damaged or hostile workbook is an expected outcome; only crashes, hangs and leaks are
        // findings.
    }
    return 0;
}
