/*
 * Loads a question file whole, up to a size limit, and picks the RTF reader or the 8-bit decoder
 * by the file's bytes, not its name.
 */
#include "base_reading/reading/QuestionReading.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/InputFile.h"
#include "base_reading/io/TextDecoding.h"
#include "rtf_core/RtfText.h"

QByteArray readQuestionBytes(const QString& path) {
    QByteArray bytes = readFileUpTo(path, MaxQuestionTextSize);
    if (bytes.size() > MaxQuestionTextSize)
        throw StreamLoadError();
    return bytes;
}

QString readQuestionText(const QString& path) {
    const QByteArray bytes = readQuestionBytes(path);
    return rtf::isRtf(bytes) ? rtf::readText(bytes) : decode8Bit(bytes);
}
