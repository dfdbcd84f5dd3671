/*
 * Opens a base file as a model: the game's loader fills a BaseContents, whose topics, costs and
 * questions are then copied into the model's data. Faults are split in two. A failure of the load
 * itself ends the opening, with a line number when the checker's problems supply one. An
 * unreadable text or picture is only noted in its question, so the rest of the base still opens.
 */
#include "base/BaseModel.h"

#include "base/BaseModelData.h"
#include "check/BaseCheck.h"
#include "check/QuestionFiles.h"
#include "game/BaseContents.h"
#include "game/BaseLoader.h"
#include "game/QuestionFile.h"
#include "io/Bitmap.h"
#include "io/Errors.h"

#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

// The loader's failure with the place it stopped at, which the checker pins to a line.
GameFailure loadFailure(const QString& baseFile, const GameFailure& failure) {
    // Problems are matched by their ending, so the reason gets its closing full stop first.
    // Problems without a line number are passed over, and the first match wins.
    const QString reason = failureText(failure.message());
    for (const Problem& problem : checkBase(baseFile).problems)
        if (problem.line > 0 && problem.text.endsWith(reason))
            return GameFailure(QStringLiteral("«%1», строка %2: %3")
                                   .arg(baseFile)
                                   .arg(problem.line)
                                   .arg(failure.message()));
    return GameFailure(QStringLiteral("«%1»: %2").arg(baseFile, failure.message()));
}

// Joins problems with a line break, the text's before the picture's; BaseModel::problems splits
// them again at the same character.
void addProblem(BaseQuestion& question, const QString& problem) {
    question.openProblem =
        question.openProblem.isEmpty() ? problem : question.openProblem + u'\n' + problem;
}

void readText(const TQuest& quest, const QString& name, BaseQuestion& question) {
    QuestionContent content;
    try {
        content = readQuestionFile(quest.TextFile);
    } catch (const GameFailure& failure) {
        // The checker's wording is preferred; the reader's own message stands in when the checker
        // has none.
        addProblem(question, questionFileProblem(quest.TextFile, name).value_or(failure.message()));
        return;
    }
    question.rich = content.isRich();
    if (question.rich)
        question.text = std::move(content.document);
    else
        question.text->setPlainText(content.plainText);
}

void readPicture(const TQuest& quest, const QString& name, BaseQuestion& question) {
    if (quest.PictureFile.isEmpty())
        return;
    try {
        question.picture = loadBitmap(quest.PictureFile);
    } catch (const GameFailure& failure) {
        addProblem(
            question,
            pictureProblem(quest.PictureFile, pictureNameFor(name)).value_or(failure.message()));
    }
}

// TextFile must begin with questDir: the prefix is cut off by its length, without a comparison.
BaseQuestion readQuestion(const TQuest& quest, const QString& questDir) {
    // The lookup may have matched the name in another letter case: name the file it found.
    const QString name = quest.TextFile.mid(questDir.size());
    BaseQuestion question;
    question.rightAnswer = quest.RightAns;
    readText(quest, name, question);
    readPicture(quest, name, question);
    return question;
}

} // namespace

BaseModel BaseModel::open(const QString& baseFile) {
    const QString path = QFileInfo(baseFile).absoluteFilePath();
    const QString questDir = questDirOf(path);
    // Read as the game reads a base, into values of the model's own; too large for the stack.
    const auto base = std::make_unique<BaseContents>();
    try {
        loadBase(path, questDir, *base);
    } catch (const GameFailure& failure) {
        throw loadFailure(path, failure);
    }

    BaseModel model;
    Data& data = *model.d;
    data.baseFile = path;
    // A negative count is taken as 0. The loader's tables are read from index 1, while the model's
    // lists start at 0.
    const int topics = std::max(base->TopicCount, 0);
    const int costs = std::max(base->CostCount, 0);
    for (int r = 1; r <= topics; ++r)
        data.topics.append(base->Topics[r]);
    // The costs are taken from the first topic's row, so this way needs at least one topic.
    if (topics > 0) {
        for (int c = 1; c <= costs; ++c)
            data.costs.append(base->Quests[1][c].Cost);
    } else if (costs > 0) {
        // Without a question the costs are stored nowhere in the game: take them as checked.
        data.costs = checkBase(path).costs;
    }
    // With topics but no costs, each topic still gets an empty row, which keeps one row per topic.
    for (int r = 1; r <= topics; ++r) {
        QList<BaseQuestion>& row = data.questions.emplace_back();
        for (int c = 1; c <= costs; ++c)
            row.append(readQuestion(base->Quests[r][c], questDir));
    }
    return model;
}
