/*
 * Turns question bytes into either an RTF document or plain text; the bytes themselves decide
 * which, not the file name.
 */
#include "game/QuestionFile.h"

#include "io/TextDecoding.h"
#include "rtf/RtfReader.h"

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
    // An oversized file throws here, before any decoding.
    return questionContent(readQuestionBytes(path));
}
