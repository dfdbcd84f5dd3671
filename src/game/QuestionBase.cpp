#include "game/QuestionBase.h"

#include "game/GameState.h"
#include "game/TextReader.h"
#include "io/Errors.h"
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

// Reads a count and refuses one that the game has no room for, before it is stored.
int readCount(TextReader& in, int limit, const char* tooMany) {
    const int count = in.readNumber();
    if (count > limit)
        throw TooManyError(QString::fromUtf8(tooMany).arg(count).arg(limit));
    return count;
}

} // namespace

void LoadQuests(const QString& FileName) {
    InputFile file(FileName);
    TextReader in(file);

    Game.TopicCount =
        readCount(in, MaxTopics, "Слишком много тем в базе вопросов: %1 (не более %2)");
    in.skipLine();
    for (int r = 1; r <= Game.TopicCount; ++r) {
        Game.Topics[r] = decode8Bit(in.readLine());
        in.skipLine();
    }

    Game.CostCount =
        readCount(in, MaxCosts, "Слишком много стоимостей в базе вопросов: %1 (не более %2)");
    in.skipLine();
    OneBased<int, MaxCosts> costs{};
    NamedFileLookup lookup(Game.QuestDir);
    for (int c = 1; c <= Game.CostCount; ++c) {
        costs[c] = in.readNumber();
        in.skipLine();
    }

    for (int r = 1; r <= Game.TopicCount; ++r) {
        for (int c = 1; c <= Game.CostCount; ++c) {
            TQuest& quest = Game.Quests[r][c];
            quest.Topic = r;
            quest.Cost = costs[c];
            const QString name = decode8Bit(in.readLine());
            in.skipLine();
            quest.TextFile = lookup.find(name);
            const QString picture = lookup.find(pictureNameFor(name));
            quest.AnswerCount = 4;
            quest.RightAns = in.readNumber();
            in.skipLine();
            quest.PictureFile = lookup.isExistingFile(picture) ? picture : QString();
        }
    }
}
