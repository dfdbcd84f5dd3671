// Arbitrary bytes as a question text in RTF: read into a document and straight to plain text,
// which must agree.
#include "rtf/document/DocumentText.h"
#include "rtf/document/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    QTextDocument document;
    rtf::read(bytes, document);
    const QString text = rtf::readText(bytes);
    // The plain text does not decode pictures, so a damaged one may count as content there
    // and as nothing in the document: only text without pictures must agree exactly.
    if (!bytes.contains("pict") && text != rtf::documentText(document)) {
        std::fputs("plain text differs from the document's text\n", stderr);
        std::abort();
    }
    return 0;
}
