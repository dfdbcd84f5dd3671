#pragma once

#include "base_reading/reading/BaseReading.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Where each item of a question base stands in its file, as the loader read it; lines are
// counted from 1 and end at LF, as the reader sees them.
struct BaseTrace {
    struct Question {
        int row = 0;
        int column = 0;
        QByteArray name;
        int nameLine = 0;
        int answerLine = 0;
    };

    int topicCountLine = 0;
    std::vector<int> topicLines; // by topic, from the first
    int costCountLine = 0;
    std::vector<int> costLines;      // by column, from the first
    std::vector<int> costs;          // by column, from the first
    std::vector<Question> questions; // only those read to the end, in file order
    // The last question whose name was read, also when its answer then failed.
    Question lastName;

    // The line on which the load stops with a failure; 0 when it reads to the end.
    int failureLine = 0;
    // The row and column whose lines the failure met; 0 outside the questions.
    int failureRow = 0;
    int failureColumn = 0;

    // A number was due after the end of the file: endLine is the file's last line.
    bool endsEarly = false;
    int endLine = 0;

    // The first line holding more than blanks after the last question pair; 0 when there is none.
    int trailingLine = 0;
};

// Listens to the loader's reading of a base whose bytes it is given and pins every item to its
// line. Call failed() when the reading stopped with a failure.
class BaseTracer : public BaseReadObserver {
public:
    explicit BaseTracer(QByteArrayView bytes) : bytes_(bytes) {}

    const BaseTrace& trace() const { return trace_; }
    void failed();

    void reading(const BaseStep& step, qsizetype offset) override;
    void numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) override;
    void textRead(const BaseStep& step, const QByteArray& text) override;
    void finished(qsizetype offset) override;

private:
    // The line of the first byte from offset on that is neither blank nor a line end; 0 when
    // only such bytes are left before the end of the input.
    int lineOfFirstTextFrom(qsizetype offset) const;

    QByteArrayView bytes_;
    BaseTrace trace_;
    // Whether any item was read: a file that could not be opened fails on no line.
    bool begun_ = false;
    BaseStep current_{BaseItem::TopicCount};
    qsizetype currentOffset_ = 0;
    int topicCount_ = 0;
    int costCount_ = 0;
};

// Reads the base bytes by the loader's reading rules, recording lines, without storing anything.
BaseTrace traceBase(QByteArrayView bytes);

// The line, counted from 1, on which the byte at offset stands.
int lineAt(QByteArrayView bytes, qsizetype offset);
