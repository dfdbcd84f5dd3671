/*
 * Holds an editable base as a list of topics, a list of costs and a table of questions with a row
 * for each topic and a column for each cost. Every edit that inserts, removes or moves a topic or
 * cost does the same to the table, so that its size and order stay in step with both lists.
 * Callers count rows and columns from 1; the lists count from 0. Indexes are checked before
 * anything changes, so a refused call leaves the model as it was.
 */
#include "question_base/model/BaseModel.h"

#include "base_reading/io/Errors.h"
#include "base_reading/reading/BaseContents.h"
#include "question_base/model/BaseModelData.h"

#include <QTextDocument>

#include <stdexcept>

namespace {

// Rows and columns are the caller's to keep in range; one outside is a fault of the program.
void requireIndex(int index, int last, const char* what) {
    // An insertion passes the count plus one as last: with 3 topics, row 4 is allowed and appends.
    if (index < 1 || index > last)
        throw std::out_of_range(what);
}

template <typename T> void moveItem(QList<T>& list, int from, int to) {
    // The target is the item's final position: moving 1 to 3 in A, B, C, D gives B, C, A, D.
    list.move(from - 1, to - 1);
}

} // namespace

// Each question starts with a document of its own, so text can be used without a null check.
BaseQuestion::BaseQuestion() : text(std::make_shared<QTextDocument>()) {}

bool BaseQuestion::isEmpty() const {
    // A picture inside the text stands as an object character, which is no white space.
    return picture.isNull() && text->toPlainText().trimmed().isEmpty();
}

BaseModel::BaseModel() : d(std::make_unique<Data>()) {}
// Defaulted in this file because destroying the pointer needs the complete Data type.
BaseModel::~BaseModel() = default;
// A model that was moved from has no Data left, so it must be assigned anew before other use.
BaseModel::BaseModel(BaseModel&&) noexcept = default;
BaseModel& BaseModel::operator=(BaseModel&&) noexcept = default;

BaseModel BaseModel::clone() const {
    BaseModel copy;
    *copy.d = *d;
    // The assignment above copies only the shared pointers to the texts. Without a clone of each
    // document, an edit in the copy would also change the original.
    for (QList<BaseQuestion>& row : copy.d->questions)
        for (BaseQuestion& question : row)
            question.text.reset(question.text->clone());
    return copy;
}

QString BaseModel::baseFile() const {
    return d->baseFile;
}

int BaseModel::topicCount() const {
    return int(d->topics.size());
}

int BaseModel::costCount() const {
    return int(d->costs.size());
}

QString BaseModel::topic(int row) const {
    requireIndex(row, topicCount(), "topic row");
    return d->topics[row - 1];
}

int BaseModel::cost(int column) const {
    requireIndex(column, costCount(), "cost column");
    return d->costs[column - 1];
}

BaseQuestion& BaseModel::question(int row, int column) {
    requireIndex(row, topicCount(), "question row");
    requireIndex(column, costCount(), "question column");
    return d->questions[row - 1][column - 1];
}

const BaseQuestion& BaseModel::question(int row, int column) const {
    requireIndex(row, topicCount(), "question row");
    requireIndex(column, costCount(), "question column");
    return d->questions[row - 1][column - 1];
}

void BaseModel::insertTopic(int row, const QString& name) {
    requireIndex(row, topicCount() + 1, "topic row");
    if (topicCount() >= MaxTopics)
        throw TooManyError(QStringLiteral("В базе не может быть больше %1 тем").arg(MaxTopics));
    d->topics.insert(row - 1, name);
    // The new row needs one question for each existing cost, or question would index past its end.
    d->questions.insert(row - 1, QList<BaseQuestion>(costCount()));
}

void BaseModel::removeTopic(int row) {
    requireIndex(row, topicCount(), "topic row");
    d->topics.removeAt(row - 1);
    d->questions.removeAt(row - 1);
}

void BaseModel::renameTopic(int row, const QString& name) {
    requireIndex(row, topicCount(), "topic row");
    d->topics[row - 1] = name;
}

void BaseModel::moveTopic(int from, int to) {
    requireIndex(from, topicCount(), "topic row");
    requireIndex(to, topicCount(), "topic row");
    moveItem(d->topics, from, to);
    moveItem(d->questions, from, to);
}

void BaseModel::insertCost(int column, int value) {
    requireIndex(column, costCount() + 1, "cost column");
    if (costCount() >= MaxCosts)
        throw TooManyError(
            QStringLiteral("В базе не может быть больше %1 стоимостей").arg(MaxCosts));
    d->costs.insert(column - 1, value);
    // The question is constructed inside the loop, so each row gets a separate document; one made
    // beforehand would share its text among all rows.
    for (QList<BaseQuestion>& row : d->questions)
        row.insert(column - 1, BaseQuestion());
}

void BaseModel::removeCost(int column) {
    requireIndex(column, costCount(), "cost column");
    d->costs.removeAt(column - 1);
    for (QList<BaseQuestion>& row : d->questions)
        row.removeAt(column - 1);
}

void BaseModel::setCost(int column, int value) {
    requireIndex(column, costCount(), "cost column");
    d->costs[column - 1] = value;
}

void BaseModel::moveCost(int from, int to) {
    requireIndex(from, costCount(), "cost column");
    requireIndex(to, costCount(), "cost column");
    moveItem(d->costs, from, to);
    // Each row is reordered like the costs, so a question stays under the cost it had before the
    // move.
    for (QList<BaseQuestion>& row : d->questions)
        moveItem(row, from, to);
}
