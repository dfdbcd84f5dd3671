/*
 * Reads a question file under a size limit, as raw bytes or as text without a document.
 */
#include "game/QuestionReading.h"

#include "io/Errors.h"
#include "io/InputFile.h"
#include "io/TextDecoding.h"
#include "rtf/RtfText.h"

QByteArray readQuestionBytes(const QString& path) {
    QByteArray bytes = readFileUpTo(path, MaxQuestionTextSize);
    // A result of exactly MaxQuestionTextSize bytes still passes; one byte more throws.
    if (bytes.size() > MaxQuestionTextSize)
        throw StreamLoadError();
    return bytes;
}

QString readQuestionText(const QString& path) {
    const QByteArray bytes = readQuestionBytes(path);
    return rtf::isRtf(bytes) ? rtf::readText(bytes) : decode8Bit(bytes);
}
