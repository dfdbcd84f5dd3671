// Arbitrary bytes as a question text in RTF: read into a document and straight to plain text,
// which must agree.
#include "rtf/document/DocumentText.h"
#include "rtf/document/RtfReader.h"

#include <QDebug>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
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
    if (const QString documentText = rtf::documentText(document);
        !bytes.contains("pict") && text != documentText) {
        qWarning() << "plain text differs from the document's text:" << text << documentText;
        std::abort();
    }
    return 0;
}
