/*
 * Makes the undo steps that change the grid's shape, names or costs. Each function reads what undo
 * will need from the model as it stands and returns a step that has changed nothing yet; pushing
 * it on the history runs redo. So a step must be pushed before the model changes again, or its
 * saved values and positions no longer fit. Both directions go through ReshapeCommand, which wraps
 * the model change in the two announcements.
 */
#include "editor/commands/StructureCommands.h"

#include "editor/commands/EditedBase.h"

#include <QList>

#include <algorithm>

#include <functional>
#include <memory>

namespace {

using Change = std::function<void(BaseModel&)>;

// A reshaping step: what redo and undo do to the model, and the row or column each brings into
// view (the other coordinate 0).
class ReshapeCommand : public QUndoCommand {
public:
    // The two changes must be exact inverses: neighbouring steps in the history find their
    // questions by slot and rely on the grid being put back as it was.
    ReshapeCommand(EditedBase& base, const QString& text, Change forward, Slot forwardFocus,
                   Change backward, Slot backwardFocus)
        : QUndoCommand(text), base_(base), forward_(std::move(forward)),
          backward_(std::move(backward)), forwardFocus_(forwardFocus),
          backwardFocus_(backwardFocus) {}

    void redo() override {
        // Announced before the model changes: this closes the open question, whose slot may mean
        // another question afterwards.
        base_.announceReshapeStart();
        forward_(base_.model());
        base_.announceReshape(forwardFocus_);
    }
    void undo() override {
        base_.announceReshapeStart();
        backward_(base_.model());
        base_.announceReshape(backwardFocus_);
    }

private:
    // The base must outlive the step; EditedBase clears its history in its own destructor.
    EditedBase& base_;
    Change forward_;
    Change backward_;
    Slot forwardFocus_;
    Slot backwardFocus_;
};

std::unique_ptr<QUndoCommand> step(EditedBase& base, const QString& text, Change forward,
                                   Slot forwardFocus, Change backward, Slot backwardFocus) {
    return std::make_unique<ReshapeCommand>(base, text, std::move(forward), forwardFocus,
                                            std::move(backward), backwardFocus);
}

Slot onRow(int row) {
    return {row, 0};
}

Slot onColumn(int column) {
    return {0, column};
}

} // namespace

// The changes capture their values by copy, since they run long after this function has returned.
// Undoing an insertion at row 3 shows row 2; at row 1 it stays on row 1.
std::unique_ptr<QUndoCommand> insertTopicStep(EditedBase& base, int row, const QString& name) {
    return step(
        base, QStringLiteral("новая тема"), [=](BaseModel& model) { model.insertTopic(row, name); },
        onRow(row), [=](BaseModel& model) { model.removeTopic(row); }, onRow(std::max(1, row - 1)));
}

std::unique_ptr<QUndoCommand> removeTopicStep(EditedBase& base, int row) {
    const BaseModel& current = base.model();
    const QString name = current.topic(row);
    // The copies share each question's text document, so its own undo history survives the removal
    // and earlier text steps still work once the topic is back.
    QList<BaseQuestion> questions;
    for (int column = 1; column <= current.costCount(); ++column)
        questions.append(current.question(row, column));
    // With 5 topics, removing row 5 shows row 4, while removing row 2 stays on row 2. Removing the
    // only topic gives 1, as the outer max keeps the focus from becoming 0.
    return step(
        base, QStringLiteral("удаление темы"), [=](BaseModel& model) { model.removeTopic(row); },
        onRow(std::max(1, std::min(row, current.topicCount() - 1))),
        [=](BaseModel& model) {
            // The row must exist before its questions can be put back over the ones it was
            // inserted with.
            model.insertTopic(row, name);
            for (int column = 1; column <= questions.size(); ++column)
                model.question(row, column) = questions[column - 1];
        },
        onRow(row));
}

std::unique_ptr<QUndoCommand> renameTopicStep(EditedBase& base, int row, const QString& name) {
    const QString previous = base.model().topic(row);
    return step(
        base, QStringLiteral("название темы"),
        [=](BaseModel& model) { model.renameTopic(row, name); }, onRow(row),
        [=](BaseModel& model) { model.renameTopic(row, previous); }, onRow(row));
}

// Swapping the arguments undoes the move because to is the row the topic ends up in: a move from 2
// to 5 is undone by one from 5 to 2.
std::unique_ptr<QUndoCommand> moveTopicStep(EditedBase& base, int from, int to) {
    return step(
        base, QStringLiteral("перенос темы"), [=](BaseModel& model) { model.moveTopic(from, to); },
        onRow(to), [=](BaseModel& model) { model.moveTopic(to, from); }, onRow(from));
}

std::unique_ptr<QUndoCommand> insertCostStep(EditedBase& base, int column, int value) {
    return step(
        base, QStringLiteral("новая стоимость"),
        [=](BaseModel& model) { model.insertCost(column, value); }, onColumn(column),
        [=](BaseModel& model) { model.removeCost(column); }, onColumn(std::max(1, column - 1)));
}

// Mirrors the removal of a topic, with one question saved from each row of the column; the cost's
// value is kept as well, because inserting the column again needs it.
std::unique_ptr<QUndoCommand> removeCostStep(EditedBase& base, int column) {
    const BaseModel& current = base.model();
    const int value = current.cost(column);
    QList<BaseQuestion> questions;
    for (int row = 1; row <= current.topicCount(); ++row)
        questions.append(current.question(row, column));
    return step(
        base, QStringLiteral("удаление стоимости"),
        [=](BaseModel& model) { model.removeCost(column); },
        onColumn(std::max(1, std::min(column, current.costCount() - 1))),
        [=](BaseModel& model) {
            model.insertCost(column, value);
            for (int row = 1; row <= questions.size(); ++row)
                model.question(row, column) = questions[row - 1];
        },
        onColumn(column));
}

// The previous cost is read now, before redo overwrites it.
std::unique_ptr<QUndoCommand> setCostStep(EditedBase& base, int column, int value) {
    const int previous = base.model().cost(column);
    return step(
        base, QStringLiteral("стоимость"), [=](BaseModel& model) { model.setCost(column, value); },
        onColumn(column), [=](BaseModel& model) { model.setCost(column, previous); },
        onColumn(column));
}

std::unique_ptr<QUndoCommand> moveCostStep(EditedBase& base, int from, int to) {
    return step(
        base, QStringLiteral("перенос стоимости"),
        [=](BaseModel& model) { model.moveCost(from, to); }, onColumn(to),
        [=](BaseModel& model) { model.moveCost(to, from); }, onColumn(from));
}
