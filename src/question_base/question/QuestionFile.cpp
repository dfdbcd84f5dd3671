/*
 * Sorts question bytes by their content, not the file's ending: RTF fills a new document, and
 * anything else becomes a string with the document left null.
 */
#include "question_base/question/QuestionFile.h"

#include "base_reading/io/TextDecoding.h"
#include "rtf/document/RtfReader.h"

#include <QTextDocument>

QuestionContent questionContent(QByteArrayView bytes) {
    QuestionContent content;
    if (rtf::isRtf(bytes)) {
        content.document = std::make_unique<QTextDocument>();
        rtf::read(bytes, *content.document);
    } else {
        content.plainText = decode8Bit(bytes);
    }
    return content;
}

QuestionContent readQuestionFile(const QString& path) {
    return questionContent(readQuestionBytes(path));
}
