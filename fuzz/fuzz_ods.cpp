// Arbitrary bytes as an OpenDocument spreadsheet: a zip archive as it stands, or else the tables
// of its content, put into a spreadsheet, so that the XML reader is reached without a checksum to
// guess.
#include "base_reading/io/Errors.h"
#include "fakes/SheetFiles.h"
#include "spreadsheets/import/OdsReader.h"
#include "spreadsheets/import/ZipArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QByteArray bytes =
            ZipArchive::looksLikeZip(input) ? input : odsSpreadsheet(QString::fromUtf8(input));
        const ZipArchive archive(bytes, QString());
        if (isOds(archive))
            readOds(archive);
    } catch (const GameFailure&) {
        // A damaged or hostile spreadsheet is an expected outcome; only crashes, hangs and leaks
        // are findings.
    }
    return 0;
}
