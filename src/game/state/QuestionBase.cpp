#include "game/state/QuestionBase.h"

#include "base_reading/reading/BaseContents.h"
#include "base_reading/reading/BaseReading.h"
#include "game/state/GameState.h"

#include <memory>

namespace {

// Copies each value into the game's state as soon as the loader has stored it, so that a failing
// line leaves the game with what was read before it, then passes the item on.
class GameStore : public BaseReadRelay {
public:
    GameStore(const BaseContents& base, BaseReadObserver* next)
        : BaseReadRelay(next), base_(base) {}

    void reading(const BaseStep& step, qsizetype offset) override {
        if (step.item == BaseItem::QuestionFile) {
            TQuest& quest = questAt(step);
            quest.Topic = entryAt(step).topic;
            quest.Cost = entryAt(step).cost;
        }
        BaseReadRelay::reading(step, offset);
    }

    void numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) override {
        if (step.item == BaseItem::TopicCount) {
            Game.TopicCount = base_.topicCount;
        } else if (step.item == BaseItem::CostCount) {
            Game.CostCount = base_.costCount;
        } else if (step.item == BaseItem::RightAnswer) {
            TQuest& quest = questAt(step);
            quest.RightAns = entryAt(step).rightAnswer;
            quest.PictureFile = entryAt(step).pictureFile;
        }
        BaseReadRelay::numberRead(step, value, offset);
    }

    void textRead(const BaseStep& step, const QByteArray& text) override {
        if (step.item == BaseItem::Topic) {
            Game.Topics[step.row] = base_.topics[step.row];
        } else if (step.item == BaseItem::QuestionFile) {
            TQuest& quest = questAt(step);
            quest.TextFile = entryAt(step).textFile;
            quest.AnswerCount = 4;
        }
        BaseReadRelay::textRead(step, text);
    }

private:
    const BaseEntry& entryAt(const BaseStep& step) const {
        return base_.questions[step.row][step.column];
    }
    static TQuest& questAt(const BaseStep& step) { return Game.Quests[step.row][step.column]; }

    const BaseContents& base_;
};

} // namespace

void LoadQuests(const QString& FileName, BaseReadObserver* observer) {
    // Too large for the stack.
    const auto base = std::make_unique<BaseContents>();
    GameStore store(*base, observer);
    loadBase(FileName, Game.QuestDir, *base, &store);
}
