/*
 * Carries out the structural edits of a base: topics and costs are added, removed, renamed or
 * moved here. A command asks the user for a name or number where it needs one, builds an undoable
 * step and hands it to push, which puts it on the base's history. The place to work on comes from
 * the caller or from focusRow_ and focusColumn_, which count from 1 and hold 0 when there is
 * nothing to point at. A cancelled question pushes nothing.
 */
#include "editor/window/EditorWindow.h"

#include "base_reading/io/Errors.h"
#include "base_reading/reading/BaseContents.h"
#include "desktop/Desktop.h"
#include "editor/commands/StructureCommands.h"
#include "editor/desktop/EditorTitle.h"

namespace {

// The most moves a question may give: far more than a board of a hundred cells can use.
constexpr int HighestCost = 1000;

} // namespace

void EditorWindow::push(std::unique_ptr<QUndoCommand> step) {
    // The undo stack takes ownership and runs the step's redo at once, so this call is also what
    // applies the edit.
    base_.history().push(step.release());
}

void EditorWindow::addTopicHere() {
    const BaseModel& model = base_.model();
    if (model.topicCount() >= MaxTopics)
        throw GameFailure(
            QStringLiteral("В базе уже %1 тем: больше игра не вмещает.").arg(MaxTopics));
    const std::optional<QString> name =
        desktop().askText(editorTitle(), QStringLiteral("Название новой темы:"),
                          QStringLiteral("Тема %1").arg(model.topicCount() + 1));
    if (!name)
        return;
    // A new topic goes right below the focused one: focus on row 2 gives row 3. Without a focus it
    // goes to the end.
    const int row = focusRow_ >= 1 ? focusRow_ + 1 : model.topicCount() + 1;
    push(insertTopicStep(base_, row, *name));
}

void EditorWindow::removeTopicHere() {
    push(removeTopicStep(base_, focusRow_));
}

void EditorWindow::renameTopicAt(int row) {
    const QString previous = base_.model().topic(row);
    const std::optional<QString> name =
        desktop().askText(editorTitle(), QStringLiteral("Название темы:"), previous);
    // An unchanged name makes no step, so undo never has an entry that does nothing.
    if (name && *name != previous)
        push(renameTopicStep(base_, row, *name));
}

void EditorWindow::moveTopicBy(int offset) {
    push(moveTopicStep(base_, focusRow_, focusRow_ + offset));
}

void EditorWindow::addCostHere() {
    const BaseModel& model = base_.model();
    if (model.costCount() >= MaxCosts)
        throw GameFailure(
            QStringLiteral("В базе уже %1 стоимостей: больше игра не вмещает.").arg(MaxCosts));
    const int column = focusColumn_ >= 1 ? focusColumn_ + 1 : model.costCount() + 1;
    // Suggests one more than the cost to the left: inserting column 3 after a cost of 20 offers
    // 21. The cap keeps the suggestion within the range askNumber is given, and column 1, with no
    // left neighbour, starts at 1.
    const int suggested = column > 1 ? std::min(model.cost(column - 1) + 1, HighestCost) : 1;
    const std::optional<int> value = desktop().askNumber(
        editorTitle(),
        QStringLiteral("Стоимость нового столбца — сколько ходов получает команда за верный "
                       "ответ:"),
        suggested, 1, HighestCost);
    if (value)
        push(insertCostStep(base_, column, *value));
}

void EditorWindow::removeCostHere() {
    push(removeCostStep(base_, focusColumn_));
}

void EditorWindow::changeCostAt(int column) {
    const int previous = base_.model().cost(column);
    const std::optional<int> value = desktop().askNumber(
        editorTitle(),
        QStringLiteral("Стоимость — сколько ходов получает команда за верный ответ:"), previous, 1,
        HighestCost);
    if (value && *value != previous)
        push(setCostStep(base_, column, *value));
}

void EditorWindow::moveCostBy(int offset) {
    push(moveCostStep(base_, focusColumn_, focusColumn_ + offset));
}
