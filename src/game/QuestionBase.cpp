#include "game/QuestionBase.h"

#include "game/BaseReading.h"
#include "game/GameState.h"
#include "game/TextReader.h"
#include "io/FileLookup.h"
#include "io/InputFile.h"
#include "io/TextDecoding.h"

QString questDirOf(const QString& baseFile) {
    const qsizetype slash = baseFile.lastIndexOf(u'/');
    return slash < 0 ? QString() : baseFile.left(slash + 1);
}

QString pictureNameFor(const QString& questionName) {
    return questionName.left(std::max<qsizetype>(0, questionName.size() - 4)) +
           QStringLiteral(".bmp");
}

namespace {

// Stores each item into the game state as it is read, then passes it on.
class GameStore : public BaseReadObserver {
public:
    explicit GameStore(BaseReadObserver* next) : lookup_(Game.QuestDir), next_(next) {}

    void reading(const BaseStep& step, qsizetype offset) override {
        if (step.item == BaseItem::QuestionFile) {
            TQuest& quest = Game.Quests[step.row][step.column];
            quest.Topic = step.row;
            quest.Cost = costs_[step.column];
        }
        if (next_)
            next_->reading(step, offset);
    }

    void numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) override {
        switch (step.item) {
        case BaseItem::TopicCount:
            Game.TopicCount = value;
            break;
        case BaseItem::CostCount:
            Game.CostCount = value;
            break;
        case BaseItem::Cost:
            costs_[step.column] = value;
            break;
        case BaseItem::RightAnswer: {
            TQuest& quest = Game.Quests[step.row][step.column];
            quest.RightAns = value;
            quest.PictureFile = lookup_.isExistingFile(picture_) ? picture_ : QString();
            break;
        }
        default:
            break;
        }
        if (next_)
            next_->numberRead(step, value, offset);
    }

    void textRead(const BaseStep& step, const QByteArray& text) override {
        if (step.item == BaseItem::Topic) {
            Game.Topics[step.row] = decode8Bit(text);
        } else if (step.item == BaseItem::QuestionFile) {
            TQuest& quest = Game.Quests[step.row][step.column];
            const QString name = decode8Bit(text);
            quest.TextFile = lookup_.find(name);
            picture_ = lookup_.find(pictureNameFor(name));
            quest.AnswerCount = 4;
        }
        if (next_)
            next_->textRead(step, text);
    }

    void finished(qsizetype offset) override {
        if (next_)
            next_->finished(offset);
    }

private:
    NamedFileLookup lookup_;
    BaseReadObserver* next_;
    OneBased<int, MaxCosts> costs_{};
    // The picture found for the question whose name was read last; it is stored once the
    // question's answer has been read.
    QString picture_;
};

} // namespace

void LoadQuests(const QString& FileName, BaseReadObserver* observer) {
    InputFile file(FileName);
    TextReader in(file);
    GameStore store(observer);
    readBase(in, store);
}
