/*
 * Replays the reading of a base held in memory and turns byte offsets into line numbers. traceBase
 * runs readBase with a BaseTracer as its observer: reading notes the item and where it starts,
 * numberRead and textRead record its line, and finished or failed completes the trace. A
 * GameFailure ends here, so the caller gets the lines recorded up to that point.
 */
#include "base_reading/trace/BaseTrace.h"

#include "base_reading/io/ByteSource.h"
#include "base_reading/io/Errors.h"
#include "base_reading/reading/TextReader.h"

#include <algorithm>

int lineAt(QByteArrayView bytes, qsizetype offset) {
    const QByteArrayView before = bytes.first(std::clamp<qsizetype>(offset, 0, bytes.size()));
    return 1 + int(std::count(before.begin(), before.end(), '\n'));
}

int BaseTracer::lineOfFirstTextFrom(qsizetype offset) const {
    for (qsizetype i = offset; i < bytes_.size() && bytes_[i] != TextReader::EndOfFileMark; ++i)
        if (static_cast<unsigned char>(bytes_[i]) > 32)
            return lineAt(bytes_, i);
    return 0;
}

void BaseTracer::reading(const BaseStep& step, qsizetype offset) {
    begun_ = true;
    current_ = step;
    currentOffset_ = offset;
    const bool number = step.item == BaseItem::TopicCount || step.item == BaseItem::CostCount ||
                        step.item == BaseItem::Cost || step.item == BaseItem::RightAnswer;
    // Only the first number due after the end sets this; the later ones, which read as 0, leave it
    // alone.
    if (number && !trace_.endsEarly && lineOfFirstTextFrom(offset) == 0) {
        trace_.endsEarly = true;
        trace_.endLine = lineAt(bytes_, bytes_.size() - 1);
    }
    if (step.item == BaseItem::QuestionFile)
        trace_.lastName = {step.row, step.column, {}, lineAt(bytes_, offset), 0};
}

void BaseTracer::numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) {
    const int line = lineAt(bytes_, offset - 1);
    switch (step.item) {
    case BaseItem::TopicCount:
        topicCount_ = value;
        trace_.topicCountLine = line;
        break;
    case BaseItem::CostCount:
        costCount_ = value;
        trace_.costCountLine = line;
        break;
    case BaseItem::Cost:
        trace_.costLines.push_back(line);
        trace_.costs.push_back(value);
        break;
    case BaseItem::RightAnswer: {
        // The name was read just before its answer, so lastName is this question. The copy gets
        // the answer's line, while lastName keeps 0 there.
        BaseTrace::Question question = trace_.lastName;
        question.answerLine = line;
        trace_.questions.push_back(question);
        break;
    }
    default:
        break;
    }
}

// No offset comes with a text, so a topic's line is taken from the one noted in reading.
void BaseTracer::textRead(const BaseStep& step, const QByteArray& text) {
    if (step.item == BaseItem::Topic)
        trace_.topicLines.push_back(lineAt(bytes_, currentOffset_));
    else if (step.item == BaseItem::QuestionFile)
        trace_.lastName.name = text;
}

void BaseTracer::finished(qsizetype offset) {
    // With either count at zero or below no question pair was read, so there is nothing for text
    // to trail.
    if (topicCount_ > 0 && costCount_ > 0)
        trace_.trailingLine = lineOfFirstTextFrom(offset);
}

void BaseTracer::failed() {
    if (!begun_)
        return;
    // The failing read is the last one begun; a number's line is that of its token.
    trace_.failureLine = lineOfFirstTextFrom(currentOffset_);
    // Only blanks were left from the failing read on, so the line where that read began is used.
    if (trace_.failureLine == 0)
        trace_.failureLine = lineAt(bytes_, currentOffset_);
    const bool inQuestions =
        current_.item == BaseItem::QuestionFile || current_.item == BaseItem::RightAnswer;
    trace_.failureRow = inQuestions ? current_.row : 0;
    trace_.failureColumn = inQuestions ? current_.column : 0;
}

BaseTrace traceBase(QByteArrayView bytes) {
    // Source and tracer must share the same bytes, because the reader's offsets are looked up in
    // them.
    MemorySource source(bytes);
    TextReader in(source);
    BaseTracer tracer(bytes);
    try {
        readBase(in, tracer);
    } catch (const GameFailure&) {
        // The line is recorded; what the failure says is the loader's to tell.
        tracer.failed();
    }
    return tracer.trace();
}
