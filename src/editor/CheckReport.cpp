/*
 * Turns the editor's model and its problems into a BaseCheck: names and costs are copied in grid
 * order, then each problem is listed and its questions are marked in a state grid that starts out
 * all Fine.
 */
#include "editor/CheckReport.h"

#include "rules/check/ProblemPlace.h"

BaseCheck checkOfModel(const BaseModel& model, const QList<BaseProblem>& problems) {
    BaseCheck check;
    for (int row = 1; row <= model.topicCount(); ++row)
        check.topics.append(model.topic(row));
    for (int column = 1; column <= model.costCount(); ++column)
        check.costs.append(model.cost(column));
    check.grid = QList<QList<SlotState>>(model.topicCount(),
                                         QList<SlotState>(model.costCount(), SlotState::Fine));
    for (const BaseProblem& problem : problems) {
        check.problems.append({0, problem.row, problem.column, problem.text});
        // The places count from 1 and the grid's lists from 0, so question (2, 3) is grid[1][2].
        for (const auto& [row, column] :
             questionsConcerned(problem.row, problem.column, model.topicCount(), model.costCount()))
            check.grid[row - 1][column - 1] = SlotState::Faulty;
    }
    return check;
}
