/*
 * Presents the edited base as a Qt table. The base is read afresh for each request, and only the
 * problems are kept here, by slot. Because the row and column counts come straight from the base,
 * a change of its shape must stand between beginReshape and endReshape; a change inside one
 * question is announced with questionChanged, and a new list of problems with setProblems.
 */
#include "editor/widgets/GridModel.h"

#include "editor/commands/EditedBase.h"
#include "editor/widgets/CheckReport.h"

#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// What a cell shows of its question: the text's first line, or what it lacks.
QString summaryOf(const BaseQuestion& question) {
    // simplified() trims the line and folds its whitespace, so a first line made of spaces counts
    // as blank.
    const QString firstLine = question.text->firstBlock().text().simplified();
    if (!firstLine.isEmpty())
        return firstLine;
    if (question.isEmpty())
        return QStringLiteral("— пусто —");
    // Reached when the first line is blank but the question is not empty. An empty document is
    // labelled as a picture; a text whose words begin on a later line gets the ellipsis.
    return question.text->isEmpty() ? QStringLiteral("[картинка]") : QStringLiteral("…");
}

// The right answer named as such, so that nobody reads it for the cost the column stands for.
QString answerOf(const BaseQuestion& question) {
    if (question.rightAnswer == BaseQuestion::NoRightAnswer)
        return QStringLiteral("ответ не выбран");
    return QStringLiteral("ответ %1").arg(question.rightAnswer);
}

QString labelOf(const BaseQuestion& question) {
    // A question not yet begun has no answer to speak of.
    if (question.isEmpty() && question.rightAnswer == BaseQuestion::NoRightAnswer)
        return summaryOf(question);
    // Both parts go into one arg() call, which fills the places in a single pass: a "%2" typed in
    // a question's text stays as typed.
    return QStringLiteral("%1 · %2").arg(summaryOf(question), answerOf(question));
}

QColor colourOf(GridModel::State state) {
    switch (state) {
    case GridModel::State::Filled:
        return {0xdf, 0xf0, 0xd8};
    case GridModel::State::Empty:
        return {0xee, 0xee, 0xee};
    case GridModel::State::Problem:
        return {0xf6, 0xd5, 0xd5};
    }
    return {};
}

constexpr int TooltipLength = 300;

} // namespace

GridModel::GridModel(EditedBase& base, QObject* parent)
    : QAbstractTableModel(parent), base_(base) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : base_.model().topicCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : base_.model().costCount();
}

GridModel::State GridModel::stateOf(Slot slot) const {
    // Emptiness wins over problems: an empty question with a recorded problem is coloured as
    // empty, while its tooltip still gives the problem.
    if (base_.question(slot).isEmpty())
        return State::Empty;
    return problems_.contains(slot) ? State::Problem : State::Filled;
}

QStringList GridModel::problemsOf(Slot slot) const {
    return problems_.value(slot);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Slot slot = slotAt(index);
    const BaseQuestion& question = base_.question(slot);
    switch (role) {
    case Qt::DisplayRole:
        return labelOf(question);
    case Qt::ToolTipRole: {
        const QStringList problems = problemsOf(slot);
        if (!problems.isEmpty())
            return problems.join(u'\n');
        return QStringLiteral("%1\n\nВерный %2")
            .arg(question.text->toPlainText().left(TooltipLength), answerOf(question));
    }
    case Qt::BackgroundRole:
        return QBrush(colourOf(stateOf(slot)));
    case Qt::ForegroundRole:
        return QBrush(stateOf(slot) == State::Empty ? QColor(Qt::darkGray) : QColor(Qt::black));
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const BaseModel& model = base_.model();
    const Slot slot = slotAt(orientation, section);
    if (orientation == Qt::Vertical) {
        // A section past the last topic gets a blank header, so the base is not asked for a row it
        // does not have.
        if (slot.row > model.topicCount())
            return {};
        // A long name is cut short in its header: the tooltip gives it whole.
        return role == Qt::DisplayRole
                   ? model.topic(slot.row)
                   : QStringLiteral("%1\n\nТема %2. Двойной щелчок — переименовать")
                         .arg(model.topic(slot.row))
                         .arg(slot.row);
    }
    if (slot.column > model.costCount())
        return {};
    return role == Qt::DisplayRole
               ? QString::number(model.cost(slot.column))
               : QStringLiteral("Стоимость №%1. Двойной щелчок — изменить").arg(slot.column);
}

void GridModel::setProblems(const QList<BaseProblem>& problems) {
    QHash<Slot, QStringList> bySlot = problemsBySlot(base_.model(), problems);
    // The same problems as before emit nothing, which spares the views a repaint of the whole
    // grid.
    if (bySlot == problems_)
        return;
    problems_ = std::move(bySlot);
    // Without topics or without costs there is no cell at {1, 1}, and dataChanged needs valid
    // corners.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(indexOf({1, 1}), indexOf({rowCount(), columnCount()}));
}

// Call this before the base changes and endReshape after it: a reset makes the views drop their
// indexes and ask for everything again. problems_ is left as it was, so setProblems has to follow
// for its slots to match the new shape.
void GridModel::beginReshape() {
    beginResetModel();
}

void GridModel::endReshape() {
    endResetModel();
}

Slot GridModel::slotAt(const QModelIndex& index) {
    return {index.row() + 1, index.column() + 1};
}

Slot GridModel::slotAt(Qt::Orientation orientation, int section) {
    return orientation == Qt::Vertical ? Slot{section + 1, 0} : Slot{0, section + 1};
}

QModelIndex GridModel::indexOf(Slot slot) const {
    // A slot outside the grid, or a header's slot with a coordinate 0, gives an invalid index.
    return index(slot.row - 1, slot.column - 1);
}

void GridModel::questionChanged(Slot slot) {
    const QModelIndex cell = indexOf(slot);
    emit dataChanged(cell, cell);
}
