#include "TextCommand.h"

#include "game/QuestionFile.h"
#include "io/Errors.h"
#include "rtf/DocumentText.h"

#include <QTextDocument>

#include <cstdio>

int runTextCommand(const QString& path) {
    QString shown;
    try {
        const QuestionContent content = readQuestionFile(path);
        shown = content.isRich() ? rtf::documentText(*content.document) : content.plainText;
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
