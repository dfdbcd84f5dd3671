// Arbitrary bytes as a question's text file, read as the game reads it and written as the HTML
// every phone is shown: whatever the file holds, the HTML keeps to the allowed list and the limit.
#include "phones/PhoneHtmlScan.h"
#include "phones/question/PhoneQuestionHtml.h"
#include "phones/question/QuestionForPhones.h"
#include "question_base/question/QuestionFile.h"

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
    const QString html =
        phones::phoneQuestionHtml(questionContent(QByteArrayView(data, qsizetype(size))));
    if (const PhoneHtmlScan scan = scanPhoneHtml(html); !scan.violation.isEmpty()) {
        qWarning() << "the phone's HTML leaves the allowed list:" << scan.violation << html;
        std::abort();
    }
    if (html.toUtf8().size() > phones::MaxQuestionHtmlSize) {
        qWarning() << "the phone's HTML is longer than its limit:" << html.toUtf8().size();
        std::abort();
    }
    return 0;
}
