#include "DumpCommand.h"

#include "game/GameState.h"
#include "game/QuestionBase.h"
#include "io/Errors.h"

#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace {

void printState(QTextStream& out) {
    out << "topics\t" << Game.TopicCount << '\n';
    out << "costs\t" << Game.CostCount << '\n';
    for (int r = 1; r <= Game.TopicCount; ++r)
        out << "topic\t" << r << '\t' << Game.Topics[r] << '\n';
    for (int r = 1; r <= Game.TopicCount; ++r) {
        for (int c = 1; c <= Game.CostCount; ++c) {
            const TQuest& quest = Game.Quests[r][c];
            out << "question\t" << r << '\t' << c << '\t' << quest.Cost << '\t' << quest.RightAns
                << '\t' << quest.TextFile << '\t' << quest.PictureFile << '\n';
        }
    }
}

} // namespace

int runDumpCommand(const QString& basePath) {
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    Game.BaseFile = QFileInfo(basePath).absoluteFilePath();
    Game.QuestDir = questDirOf(Game.BaseFile);
    try {
        LoadQuests(Game.BaseFile);
    } catch (const std::exception& failure) {
        printState(out);
        out << "error\t" << failureText(QString::fromUtf8(failure.what())) << '\n';
        return 1;
    }
    printState(out);
    return 0;
}
