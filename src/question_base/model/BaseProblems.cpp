#include "question_base/model/BaseModel.h"

#include "question_base/check/ProblemWording.h"
#include "question_base/model/BaseModelData.h"
#include "question_base/model/SavedFiles.h"

// The same faults in the same words as the checker gives them for a base file, so that an author
// meets one wording in the editor and in the check.
QList<BaseProblem> BaseModel::problems() const {
    QList<BaseProblem> found;
    if (const std::optional<QString> problem = topicCountProblem(topicCount()))
        found.append({0, 0, *problem});
    if (const std::optional<QString> problem = costCountProblem(costCount()))
        found.append({0, 0, *problem});
    for (int r = 1; r <= topicCount(); ++r)
        if (breaksBaseFileLine(d->topics[r - 1]))
            found.append({r, 0, topicLineBreakProblem()});
    for (int c = 1; c <= costCount(); ++c)
        if (const std::optional<QString> problem = costProblem(d->costs[c - 1]))
            found.append({0, c, *problem});
    for (int r = 1; r <= topicCount(); ++r) {
        for (int c = 1; c <= costCount(); ++c) {
            const BaseQuestion& question = d->questions[r - 1][c - 1];
            if (!question.openProblem.isEmpty()) {
                for (const QString& problem : question.openProblem.split(u'\n'))
                    found.append({r, c, problem});
            } else if (question.isEmpty()) {
                found.append({r, c, emptyQuestionProblem()});
            }
            // A question not yet written is one problem, not two: its answer comes with it.
            if (question.isEmpty() && question.rightAnswer == BaseQuestion::NoRightAnswer)
                continue;
            if (const std::optional<QString> problem = rightAnswerProblem(question.rightAnswer))
                found.append({r, c, *problem});
        }
    }
    return found;
}
