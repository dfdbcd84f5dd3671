#include "TextCommand.h"
#include "Print.h"

#include "base_reading/io/Errors.h"
#include "base_reading/reading/QuestionReading.h"

#include <algorithm>
#include <cstdio>

int runTextCommand(const QString& path) {
    QString shown;
    try {
        shown = readQuestionText(path);
    } catch (const GameFailure& failure) {
        print(stderr, failure.message());
        return 1;
    }
    // Written a slice at a time, so that the UTF-8 of a long text never stands in memory whole;
    // a slice never ends between the halves of a surrogate pair.
    constexpr qsizetype SliceLength = 16 * 1024;
    for (qsizetype at = 0; at < shown.size();) {
        qsizetype length = std::min(SliceLength, shown.size() - at);
        if (at + length < shown.size() && shown[at + length - 1].isHighSurrogate())
            ++length;
        const QByteArray slice = QStringView(shown).sliced(at, length).toUtf8();
        std::fwrite(slice.constData(), 1, size_t(slice.size()), stdout);
        at += length;
    }
    if (!shown.isEmpty() && !shown.endsWith(u'\n'))
        std::fputc('\n', stdout);
    std::fflush(stdout);
    return 0;
}
