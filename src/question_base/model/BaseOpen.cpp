/*
 * Turns a base file on disk into a BaseModel that can be edited. open() has the loader fill a
 * BaseContents, then builds one question per slot from the text and picture files the entries
 * name. A failure in the loader ends the opening with an exception, while a failure in one
 * question's files is only noted in that question, so the rest of the base still opens.
 */
#include "question_base/model/BaseModel.h"

#include "base_reading/io/Errors.h"
#include "base_reading/reading/BaseContents.h"
#include "base_reading/reading/BaseLoader.h"
#include "question_base/check/ProblemWording.h"
#include "question_base/check/QuestionFiles.h"
#include "question_base/model/BaseModelData.h"
#include "question_base/picture/Bitmap.h"
#include "question_base/question/QuestionFile.h"

#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The loader's failure with the line it stopped on, when it came to one.
GameFailure loadFailure(const QString& baseFile, const GameFailure& failure,
                        const std::optional<BaseLoadStop>& stop) {
    if (stop)
        return GameFailure(baseLoadFailureAt(baseFile, stop->line, failure.message()));
    return GameFailure(baseLoadFailureIn(baseFile, failure.message()));
}

// Text and picture can both fail for one slot. The second problem goes on a new line, where
// BaseModel::problems() splits them apart again.
void addProblem(BaseQuestion& question, const QString& problem) {
    question.openProblem =
        question.openProblem.isEmpty() ? problem : question.openProblem + u'\n' + problem;
}

void readText(const BaseEntry& entry, const QString& name, BaseQuestion& question) {
    QuestionContent content;
    try {
        content = readQuestionFile(entry.textFile);
    } catch (const GameFailure& failure) {
        // The checker's wording is taken when it has one, else the reader's own message. Returning
        // here leaves the question with the empty plain document it was constructed with.
        addProblem(question, questionFileProblem(entry.textFile, name).value_or(failure.message()));
        return;
    }
    question.rich = content.isRich();
    if (question.rich)
        question.text = std::move(content.document);
    else
        question.text->setPlainText(content.plainText);
}

void readPicture(const BaseEntry& entry, const QString& name, BaseQuestion& question) {
    if (entry.pictureFile.isEmpty())
        return;
    try {
        question.picture = loadBitmap(entry.pictureFile);
    } catch (const GameFailure& failure) {
        addProblem(
            question,
            pictureProblem(entry.pictureFile, pictureNameFor(name)).value_or(failure.message()));
    }
}

BaseQuestion readQuestion(const BaseEntry& entry, const QString& folder) {
    // The lookup may have matched the name in another letter case: name the file it found.
    const QString name = entry.textFile.mid(folder.size());
    BaseQuestion question;
    question.rightAnswer = entry.rightAnswer;
    // Text goes first, so its problem also stands first in openProblem.
    readText(entry, name, question);
    readPicture(entry, name, question);
    return question;
}

} // namespace

BaseModel BaseModel::open(const QString& baseFile) {
    const QString path = QFileInfo(baseFile).absoluteFilePath();
    // readQuestion cuts folder.size() characters off the front of each text path, so it must get
    // the same folder as loadBase.
    const QString folder = baseFolderOf(path);
    // Read as the game reads a base, into values of the model's own; too large for the stack.
    const auto base = std::make_unique<BaseContents>();
    std::optional<BaseLoadStop> stop;
    try {
        loadBase(path, folder, *base, stop);
    } catch (const GameFailure& failure) {
        throw loadFailure(path, failure, stop);
    }

    BaseModel model;
    Data& data = *model.d;
    data.baseFile = path;
    // A negative count is taken as none: -1 topics gives a model with no rows.
    const int topics = std::max(base->topicCount, 0);
    const int costs = std::max(base->costCount, 0);
    // BaseContents counts from 1 and the model's lists from 0, so topics[1] lands at index 0.
    for (int r = 1; r <= topics; ++r)
        data.topics.append(base->topics[r]);
    for (int c = 1; c <= costs; ++c)
        data.costs.append(base->costs[c]);
    for (int r = 1; r <= topics; ++r) {
        // The row is added even when there are no costs: three topics without costs give three
        // empty rows, one for each topic.
        QList<BaseQuestion>& row = data.questions.emplace_back();
        for (int c = 1; c <= costs; ++c)
            row.append(readQuestion(base->questions[r][c], folder));
    }
    return model;
}
