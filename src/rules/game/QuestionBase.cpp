/*
 * Loads a question base into the shared Game while it is still being read. LoadQuests gives
 * loadBase a temporary BaseContents to fill and a GameStore to notify. At each notice GameStore
 * takes the stored value from those contents, not from the notice itself, and then tells the
 * caller's observer, if there is one, which therefore finds Game already updated.
 */
#include "rules/game/QuestionBase.h"

#include "rules/game/GameState.h"
#include "rules_core/reading/BaseContents.h"
#include "rules_core/reading/BaseReading.h"

#include <memory>

namespace {

// Copies each value into the game's state as soon as the loader has stored it, so that a failing
// line leaves the game with what was read before it, then passes the item on.
class GameStore : public BaseReadObserver {
public:
    GameStore(const BaseContents& base, BaseReadObserver* next) : base_(base), next_(next) {}

    void reading(const BaseStep& step, qsizetype offset) override {
        // Topic and cost are copied at this notice and not with the file name in textRead, so they
        // reach Game even when reading the name fails.
        if (step.item == BaseItem::QuestionFile) {
            TQuest& quest = questAt(step);
            quest.Topic = entryAt(step).topic;
            quest.Cost = entryAt(step).cost;
        }
        if (next_)
            next_->reading(step, offset);
    }

    void numberRead(const BaseStep& step, std::int32_t value, qsizetype offset) override {
        if (step.item == BaseItem::TopicCount) {
            Game.TopicCount = base_.topicCount;
        } else if (step.item == BaseItem::CostCount) {
            Game.CostCount = base_.costCount;
        } else if (step.item == BaseItem::RightAnswer) {
            TQuest& quest = questAt(step);
            quest.RightAns = entryAt(step).rightAnswer;
            // The picture file is copied along with the right answer, so the loader must have
            // stored both before this notice.
            quest.PictureFile = entryAt(step).pictureFile;
        }
        if (next_)
            next_->numberRead(step, value, offset);
    }

    void textRead(const BaseStep& step, const QByteArray& text) override {
        if (step.item == BaseItem::Topic) {
            Game.Topics[step.row] = base_.topics[step.row];
        } else if (step.item == BaseItem::QuestionFile) {
            TQuest& quest = questAt(step);
            quest.TextFile = entryAt(step).textFile;
            // A fixed count, not one read from the base.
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
    // Row and column index the contents and Game.Quests alike without a check, so a step must be
    // in range for both.
    const BaseEntry& entryAt(const BaseStep& step) const {
        return base_.questions[step.row][step.column];
    }
    static TQuest& questAt(const BaseStep& step) { return Game.Quests[step.row][step.column]; }

    const BaseContents& base_;
    BaseReadObserver* next_;
};

} // namespace

void LoadQuests(const QString& FileName, BaseReadObserver* observer) {
    // Too large for the stack.
    const auto base = std::make_unique<BaseContents>();
    // The store keeps a reference to the contents, so they are created first and outlive it.
    GameStore store(*base, observer);
    loadBase(FileName, Game.QuestDir, *base, &store);
}
