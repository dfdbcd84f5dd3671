#include "game/state/QuestionBase.h"

#include "base_reading/reading/BaseContents.h"
#include "game/state/GameState.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Copies what the load read into the game's state: everything when stoppedAt is empty, otherwise
// what it read before the item it stopped at. A question's place is the game's as soon as its
// reading begins, its file once the name is read, its answer and picture once the answer is.
void copyIntoGame(const BaseContents& base, const std::optional<BaseStep>& stoppedAt) {
    const auto stored = [&](const BaseStep& step) {
        return !stoppedAt || readBefore(step, *stoppedAt);
    };
    const auto begun = [&](const BaseStep& step) {
        return !stoppedAt || !readBefore(*stoppedAt, step);
    };
    if (stored({BaseItem::TopicCount}))
        Game.TopicCount = base.topicCount;
    const int topics = std::clamp(base.topicCount, 0, MaxTopics);
    for (int r = 1; r <= topics; ++r)
        if (stored({BaseItem::Topic, r}))
            Game.Topics[r] = base.topics[r];
    if (stored({BaseItem::CostCount}))
        Game.CostCount = base.costCount;
    const int costs = std::clamp(base.costCount, 0, MaxCosts);
    for (int r = 1; r <= topics; ++r) {
        for (int c = 1; c <= costs; ++c) {
            const BaseEntry& entry = base.questions[r][c];
            TQuest& quest = Game.Quests[r][c];
            if (begun({BaseItem::QuestionFile, r, c})) {
                quest.Topic = entry.topic;
                quest.Cost = entry.cost;
            }
            if (stored({BaseItem::QuestionFile, r, c})) {
                quest.TextFile = entry.textFile;
                quest.AnswerCount = 4;
            }
            if (stored({BaseItem::RightAnswer, r, c})) {
                quest.RightAns = entry.rightAnswer;
                quest.PictureFile = entry.pictureFile;
            }
        }
    }
}

} // namespace

void LoadQuests(const QString& FileName) {
    // Too large for the stack.
    const auto base = std::make_unique<BaseContents>();
    std::optional<BaseLoadStop> stop;
    try {
        loadBase(FileName, Game.QuestDir, *base, stop);
    } catch (...) {
        // A file that did not open left nothing read.
        if (stop)
            copyIntoGame(*base, stop->step);
        throw;
    }
    copyIntoGame(*base, std::nullopt);
}
