#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>

class TextReader;

// The items of a question base, in the order the base is read.
enum class BaseItem { TopicCount, Topic, CostCount, Cost, QuestionFile, RightAnswer };

// One item's place: its kind, and the topic and cost position it belongs to (from 1; 0 where
// it belongs to none).
struct BaseStep {
    BaseItem item;
    int row = 0;
    int column = 0;
};

// Whether the reading of a base comes to item a before item b.
bool readBefore(const BaseStep& a, const BaseStep& b);

// Told each item of a base as it is read, with the reader's offset in bytes from the start of
// the file, so that one reading serves both the loader and whoever pins items to lines.
class BaseReadObserver {
public:
    virtual ~BaseReadObserver() = default;
    // Before the item is read, at the offset the read starts from.
    virtual void reading(const BaseStep& step, qsizetype offset) = 0;
    // A number, with the offset just past its token.
    virtual void numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) = 0;
    // A line of text, without its line end.
    virtual void textRead(const BaseStep& step, const QByteArray& text) = 0;
    // Every question has been read; offset is where the reading stopped.
    virtual void finished(qsizetype offset) = 0;
};

// An observer that stores what it is told and passes every item on to the next, when there is
// one, after it has been stored: so that the next sees the values in place. A store overrides
// the items it keeps and calls these to pass them on.
class BaseReadRelay : public BaseReadObserver {
public:
    explicit BaseReadRelay(BaseReadObserver* next) : next_(next) {}

    void reading(const BaseStep& step, qsizetype offset) override {
        if (next_)
            next_->reading(step, offset);
    }
    void numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) override {
        if (next_)
            next_->numberRead(step, value, offset);
    }
    void textRead(const BaseStep& step, const QByteArray& text) override {
        if (next_)
            next_->textRead(step, text);
    }
    void finished(qsizetype offset) override {
        if (next_)
            next_->finished(offset);
    }

private:
    BaseReadObserver* next_;
};

// Reads a question base by the game's reading rules and tells the observer every item. A count
// beyond the game's room fails with TooManyError before the observer hears its value; the
// reader's own failures pass through.
void readBase(TextReader& in, BaseReadObserver& observer);
