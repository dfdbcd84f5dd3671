#include "check/BaseTrace.h"

#include "game/GameState.h"
#include "game/TextReader.h"
#include "io/ByteSource.h"
#include "io/Errors.h"

#include <algorithm>

int lineAt(QByteArrayView bytes, qsizetype offset) {
    const QByteArrayView before = bytes.first(std::clamp<qsizetype>(offset, 0, bytes.size()));
    return 1 + int(std::count(before.begin(), before.end(), '\n'));
}

namespace {

// Reads through a TextReader and remembers, for every read, the line it took its value from.
class Tracer {
public:
    Tracer(QByteArrayView bytes, BaseTrace& trace)
        : bytes_(bytes), source_(bytes), in_(source_), trace_(trace) {}

    // A number read and the skip of the rest of its line. Returns the number's line.
    int number(int& value) {
        if (!trace_.endsEarly && nothingLeft()) {
            trace_.endsEarly = true;
            trace_.endLine = lineAt(bytes_, bytes_.size() - 1);
        }
        try {
            value = in_.readNumber();
        } catch (const FileInputError&) {
            trace_.failureLine = lineAt(bytes_, in_.offset() - 1);
            throw;
        }
        const int line = lineAt(bytes_, in_.offset() - 1);
        in_.skipLine();
        return line;
    }

    // A text read and the skip of the rest of its line. Returns the text's line.
    int text(QByteArray& value) {
        const int line = lineAt(bytes_, in_.offset());
        value = in_.readLine();
        in_.skipLine();
        return line;
    }

    // The first byte after the reading stopped that is neither blank nor a line end.
    int lineOfFirstTextLeft() const {
        for (qsizetype i = in_.offset();
             i < bytes_.size() && bytes_[i] != TextReader::EndOfFileMark; ++i)
            if (static_cast<unsigned char>(bytes_[i]) > 32)
                return lineAt(bytes_, i);
        return 0;
    }

private:
    // A number read would meet only blanks before the end of the file.
    bool nothingLeft() const { return lineOfFirstTextLeft() == 0; }

    QByteArrayView bytes_;
    MemorySource source_;
    TextReader in_;
    BaseTrace& trace_;
};

// Mirrors the loader's refusal of a count that the game has no room for.
void refuseTooMany(int count, int limit, int line, BaseTrace& trace) {
    if (count > limit) {
        trace.failureLine = line;
        throw TooManyError(QString());
    }
}

void trace(Tracer& in, BaseTrace& trace) {
    trace.topicCountLine = in.number(trace.topicCount);
    refuseTooMany(trace.topicCount, MaxTopics, trace.topicCountLine, trace);
    for (int r = 1; r <= trace.topicCount; ++r) {
        QByteArray name;
        trace.topicLines.push_back(in.text(name));
    }
    trace.costCountLine = in.number(trace.costCount);
    refuseTooMany(trace.costCount, MaxCosts, trace.costCountLine, trace);
    for (int c = 1; c <= trace.costCount; ++c) {
        int cost = 0;
        trace.costLines.push_back(in.number(cost));
        trace.costs.push_back(cost);
    }
    for (int r = 1; r <= trace.topicCount; ++r) {
        for (int c = 1; c <= trace.costCount; ++c) {
            BaseTrace::Question question{r, c, {}, 0, 0};
            trace.failureRow = r;
            trace.failureColumn = c;
            question.nameLine = in.text(question.name);
            trace.lastName = question;
            int answer = 0;
            question.answerLine = in.number(answer);
            trace.questions.push_back(question);
        }
    }
    trace.failureRow = 0;
    trace.failureColumn = 0;
    if (trace.topicCount > 0 && trace.costCount > 0)
        trace.trailingLine = in.lineOfFirstTextLeft();
}

} // namespace

BaseTrace traceBase(QByteArrayView bytes) {
    BaseTrace result;
    Tracer in(bytes, result);
    try {
        trace(in, result);
    } catch (const GameFailure&) {
        // The line is recorded; what the failure says is the loader's to tell.
    }
    return result;
}
