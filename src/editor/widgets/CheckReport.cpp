/*
 * Recasts the model's flat list of problems in two forms: wordings keyed by the question they
 * concern, and a whole BaseCheck. The second takes its faulty cells from the first, so both agree
 * on which questions are at fault.
 */
#include "editor/widgets/CheckReport.h"

#include "question_base/check/ProblemPlace.h"

QHash<Slot, QStringList> problemsBySlot(const BaseModel& model,
                                        const QList<BaseProblem>& problems) {
    QHash<Slot, QStringList> bySlot;
    for (const BaseProblem& problem : problems)
        for (const auto& [row, column] :
             questionsConcerned(problem.row, problem.column, model.topicCount(), model.costCount()))
            bySlot[Slot{row, column}].append(problem.text);
    return bySlot;
}

BaseCheck checkOfModel(const BaseModel& model, const QList<BaseProblem>& problems) {
    BaseCheck check;
    for (int row = 1; row <= model.topicCount(); ++row)
        check.topics.append(model.topic(row));
    for (int column = 1; column <= model.costCount(); ++column)
        check.costs.append(model.cost(column));
    check.grid = QList<QList<SlotState>>(model.topicCount(),
                                         QList<SlotState>(model.costCount(), SlotState::Fine));
    for (const BaseProblem& problem : problems)
        check.problems.append({0, problem.row, problem.column, problem.text});
    // Slots count from 1 and the grid's lists from 0: the slot at row 2, column 3 marks
    // grid[1][2]. A problem that concerns no question stays in check.problems and marks no cell.
    for (const Slot slot : problemsBySlot(model, problems).keys())
        check.grid[slot.row - 1][slot.column - 1] = SlotState::Faulty;
    return check;
}
