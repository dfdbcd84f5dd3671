/*
 * Reads a question base straight into a BaseContents, so a failing line leaves the values before
 * it in place. Both loadBase overloads end in load, which joins an input file, a TextReader and a
 * ContentsStore and lets readBase drive them. The store files a value under its row and column and
 * then passes the event to the next observer. It depends on readBase's order: costs come before
 * question names, and a question's answer follows its name.
 */
#include "base_reading/reading/BaseLoader.h"

#include "base_reading/io/FileLookup.h"
#include "base_reading/io/InputFile.h"
#include "base_reading/io/TextDecoding.h"
#include "base_reading/reading/BaseContents.h"
#include "base_reading/reading/BaseReading.h"
#include "base_reading/reading/TextReader.h"

#include <algorithm>

// Only '/' counts as a separator: "bases/a.txt" gives "bases/", and "a.txt" gives an empty string.
QString baseFolderOf(const QString& baseFile) {
    const qsizetype slash = baseFile.lastIndexOf(u'/');
    return slash < 0 ? QString() : baseFile.left(slash + 1);
}

QString pictureNameFor(const QString& questionName) {
    // "q1.rtf" becomes "q1.bmp". The max matters for names shorter than four characters, because
    // left() returns the whole string for a negative length; "abc" thus gives just ".bmp".
    return questionName.left(std::max<qsizetype>(0, questionName.size() - 4)) +
           QStringLiteral(".bmp");
}

namespace {

// Stores each item into the contents as it is read, then passes it on.
class ContentsStore : public BaseReadRelay {
public:
    ContentsStore(const QString& folder, BaseContents& into, BaseReadObserver* next)
        : BaseReadRelay(next), lookup_(folder), into_(into) {}

    // The item being read, or the last one read.
    const BaseStep& current() const { return current_; }

    void reading(const BaseStep& step, qsizetype offset) override {
        // Noted before the read itself, so that when the read throws, load can still tell which
        // item it was on.
        current_ = step;
        if (step.item == BaseItem::QuestionFile) {
            BaseEntry& entry = into_.questions[step.row][step.column];
            entry.topic = step.row;
            // Costs were all read before the first question, so the column's cost is already in
            // the table.
            entry.cost = into_.costs[step.column];
        }
        BaseReadRelay::reading(step, offset);
    }

    void numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) override {
        switch (step.item) {
        case BaseItem::TopicCount:
            into_.topicCount = value;
            break;
        case BaseItem::CostCount:
            into_.costCount = value;
            break;
        case BaseItem::Cost:
            into_.costs[step.column] = value;
            break;
        case BaseItem::RightAnswer: {
            BaseEntry& entry = into_.questions[step.row][step.column];
            entry.rightAnswer = value;
            // picture_ still belongs to this question, since its name was the last text read. The
            // entry gets an empty name when the lookup result is not an existing file.
            entry.pictureFile = lookup_.isExistingFile(picture_) ? picture_ : QString();
            break;
        }
        default:
            break;
        }
        BaseReadRelay::numberRead(step, value, offset);
    }

    void textRead(const BaseStep& step, const QByteArray& text) override {
        if (step.item == BaseItem::Topic) {
            into_.topics[step.row] = decode8Bit(text);
        } else if (step.item == BaseItem::QuestionFile) {
            const QString name = decode8Bit(text);
            into_.questions[step.row][step.column].textFile = lookup_.find(name);
            picture_ = lookup_.find(pictureNameFor(name));
        }
        BaseReadRelay::textRead(step, text);
    }

private:
    NamedFileLookup lookup_;
    BaseContents& into_;
    BaseStep current_{BaseItem::TopicCount};
    // The picture found for the question whose name was read last; it is stored once the
    // question's answer has been read.
    QString picture_;
};

void load(const QString& file, const QString& folder, BaseContents& into,
          BaseReadObserver* observer, std::optional<BaseLoadStop>* stop) {
    // Built outside the try block, so a failure to open the file passes on without filling stop.
    InputFile input(file);
    TextReader in(input);
    ContentsStore store(folder, into, observer);
    try {
        readBase(in, store);
    } catch (...) {
        if (stop)
            *stop = BaseLoadStop{store.current(), in.line()};
        throw;
    }
}

} // namespace

void loadBase(const QString& file, const QString& folder, BaseContents& into,
              BaseReadObserver* observer) {
    load(file, folder, into, observer, nullptr);
}

void loadBase(const QString& file, const QString& folder, BaseContents& into,
              std::optional<BaseLoadStop>& stop) {
    // Clears what an earlier load may have left, so a filled stop always belongs to this load.
    stop.reset();
    load(file, folder, into, nullptr, &stop);
}
