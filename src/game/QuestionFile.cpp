#include "game/QuestionFile.h"

#include "io/Errors.h"
#include "io/InputFile.h"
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
    const QByteArray bytes = readFileUpTo(path, MaxQuestionTextSize);
    if (bytes.size() > MaxQuestionTextSize)
        throw StreamLoadError();
    return questionContent(bytes);
}
