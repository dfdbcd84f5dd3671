#include "DumpCommand.h"

#include "game/BaseContents.h"
#include "game/BaseLoader.h"
#include "io/Errors.h"

#include <QFileInfo>
#include <QTextStream>

#include <exception>
#include <memory>

namespace {

void printContents(QTextStream& out, const BaseContents& base) {
    out << "topics\t" << base.TopicCount << '\n';
    out << "costs\t" << base.CostCount << '\n';
    for (int r = 1; r <= base.TopicCount; ++r)
        out << "topic\t" << r << '\t' << base.Topics[r] << '\n';
    for (int r = 1; r <= base.TopicCount; ++r) {
        for (int c = 1; c <= base.CostCount; ++c) {
            const TQuest& quest = base.Quests[r][c];
            out << "question\t" << r << '\t' << c << '\t' << quest.Cost << '\t' << quest.RightAns
                << '\t' << quest.TextFile << '\t' << quest.PictureFile << '\n';
        }
    }
}

} // namespace

int runDumpCommand(const QString& basePath) {
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const QString baseFile = QFileInfo(basePath).absoluteFilePath();
    // Over a megabyte of question slots: too large for the stack.
    const auto base = std::make_unique<BaseContents>();
    try {
        loadBase(baseFile, questDirOf(baseFile), *base);
    } catch (const std::exception& failure) {
        printContents(out, *base);
        out << "error\t" << failureText(QString::fromUtf8(failure.what())) << '\n';
        return 1;
    }
    printContents(out, *base);
    return 0;
}
