/*
 * Reads a question's file within a size limit and decodes it as RTF or as 8-bit text, judging by
 * its bytes and not its name.
 */
#include "rules_core/reading/QuestionReading.h"

#include "rtf_core/RtfText.h"
#include "rules_core/io/Errors.h"
#include "rules_core/io/InputFile.h"
#include "rules_core/io/TextDecoding.h"

QByteArray readQuestionBytes(const QString& path) {
    QByteArray bytes = readFileUpTo(path, MaxQuestionTextSize);
    // readFileUpTo stops one byte past the limit, so a larger size means the file was too big.
    if (bytes.size() > MaxQuestionTextSize)
        throw StreamLoadError();
    return bytes;
}

QString readQuestionText(const QString& path) {
    const QByteArray bytes = readQuestionBytes(path);
    return rtf::isRtf(bytes) ? rtf::readText(bytes) : decode8Bit(bytes);
}
