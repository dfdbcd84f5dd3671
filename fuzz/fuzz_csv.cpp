// Arbitrary bytes as a CSV table.
#include "spreadsheets/import/CsvReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readCsv(QByteArrayView(data, qsizetype(size)));
    return 0;
}
