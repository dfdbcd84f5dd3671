#include "TextCommand.h"

#include "game/QuestionReading.h"
#include "io/Errors.h"

#include <cstdio>

int runTextCommand(const QString& path) {
    QString shown;
    try {
        shown = readQuestionText(path);
    } catch (const GameFailure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    QByteArray text = shown.toUtf8();
    if (!text.isEmpty() && !text.endsWith('\n'))
        text.append('\n');
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return 0;
}
