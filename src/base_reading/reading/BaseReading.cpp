/*
 * Fixes the order in which a question base is read: topic count and topics, cost count and costs,
 * then a file name and an answer for each topic and cost. readBase drives the TextReader through
 * small helpers that announce an item, read it, report its value and skip the rest of its line.
 * Announcing comes first so that an observer knows the item and its offset even when the read
 * throws.
 */
#include "base_reading/reading/BaseReading.h"

#include "base_reading/io/Errors.h"
#include "base_reading/reading/BaseContents.h"
#include "base_reading/reading/TextReader.h"

#include <tuple>

namespace {

std::int32_t readNumberItem(TextReader& in, BaseReadObserver& observer, const BaseStep& step) {
    observer.reading(step, in.offset());
    const std::int32_t value = in.readNumber();
    // Reported before the skip, so the offset still lies just past the number and not on the next
    // line.
    observer.numberRead(step, value, in.offset());
    in.skipLine();
    return value;
}

void readTextItem(TextReader& in, BaseReadObserver& observer, const BaseStep& step) {
    observer.reading(step, in.offset());
    const QByteArray text = in.readLine();
    observer.textRead(step, text);
    // readLine stops in front of the LF; without this skip the next text read would start there
    // and come back empty.
    in.skipLine();
}

// Reads a count and refuses one that the game has no room for, before anyone stores it.
int readCount(TextReader& in, BaseReadObserver& observer, BaseItem item, int limit,
              const char* tooMany) {
    observer.reading({item}, in.offset());
    const std::int32_t count = in.readNumber();
    // The limit itself is allowed: 100 topics pass, 101 throw. A zero or negative count passes too
    // and makes the loops in readBase run no times.
    if (count > limit)
        throw TooManyError(QString::fromUtf8(tooMany).arg(count).arg(limit));
    observer.numberRead({item}, count, in.offset());
    in.skipLine();
    return count;
}

// The items come in four parts, then the question pairs; each part runs by row, then column.
int partOf(BaseItem item) {
    switch (item) {
    case BaseItem::TopicCount:
        return 0;
    case BaseItem::Topic:
        return 1;
    case BaseItem::CostCount:
        return 2;
    case BaseItem::Cost:
        return 3;
    case BaseItem::QuestionFile:
    case BaseItem::RightAnswer:
        break;
    }
    // Names and answers share one part so that row and column decide before the kind does: the
    // answer at 1,1 comes before the name at 1,2.
    return 4;
}

} // namespace

bool readBefore(const BaseStep& a, const BaseStep& b) {
    return std::tuple(partOf(a.item), a.row, a.column, a.item) <
           std::tuple(partOf(b.item), b.row, b.column, b.item);
}

void readBase(TextReader& in, BaseReadObserver& observer) {
    const int topicCount = readCount(in, observer, BaseItem::TopicCount, MaxTopics,
                                     "Слишком много тем в базе вопросов: %1 (не более %2)");
    for (int r = 1; r <= topicCount; ++r)
        readTextItem(in, observer, {BaseItem::Topic, r});

    const int costCount = readCount(in, observer, BaseItem::CostCount, MaxCosts,
                                    "Слишком много стоимостей в базе вопросов: %1 (не более %2)");
    for (int c = 1; c <= costCount; ++c)
        readNumberItem(in, observer, {BaseItem::Cost, 0, c});

    for (int r = 1; r <= topicCount; ++r) {
        for (int c = 1; c <= costCount; ++c) {
            readTextItem(in, observer, {BaseItem::QuestionFile, r, c});
            readNumberItem(in, observer, {BaseItem::RightAnswer, r, c});
        }
    }
    observer.finished(in.offset());
}
