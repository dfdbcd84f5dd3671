/*
 * Gathers a model's faults in a fixed order: missing topics or costs, then topic names, then
 * costs, and last the questions row by row. An entry holds the topic and the cost counted from 1,
 * with 0 where the fault belongs to no single one, so {2, 0} means the second topic's name and {0,
 * 3} the third cost.
 */
#include "base/BaseModel.h"

#include "base/BaseModelData.h"
#include "base/SavedFiles.h"

// The same faults in the same words as the checker gives them for a base file, so that an author
// meets one wording in the editor and in the check.
QList<BaseProblem> BaseModel::problems() const {
    QList<BaseProblem> found;
    if (d->topics.isEmpty())
        found.append({0, 0, QStringLiteral("число тем 0: в игре не будет ни одного вопроса")});
    if (d->costs.isEmpty())
        found.append(
            {0, 0, QStringLiteral("число стоимостей 0: в игре не будет ни одного вопроса")});
    for (int r = 1; r <= topicCount(); ++r)
        if (breaksBaseFileLine(d->topics[r - 1]))
            found.append({r, 0,
                          QStringLiteral("название темы разбито на строки: в файле базы оно "
                                         "стало бы несколькими строками")});
    for (int c = 1; c <= costCount(); ++c)
        if (d->costs[c - 1] <= 0)
            found.append({0, c,
                          QStringLiteral("стоимость %1: верный ответ не даст ни одного хода")
                              .arg(d->costs[c - 1])});
    for (int r = 1; r <= topicCount(); ++r) {
        for (int c = 1; c <= costCount(); ++c) {
            const BaseQuestion& question = d->questions[r - 1][c - 1];
            // An opening problem takes the place of the emptiness check, since a question whose
            // files could not be read may be empty for that very reason.
            if (!question.openProblem.isEmpty()) {
                // A text and a picture that both failed were joined by a line break and become
                // separate entries here.
                for (const QString& problem : question.openProblem.split(u'\n'))
                    found.append({r, c, problem});
            } else if (question.isEmpty()) {
                found.append({r, c, QStringLiteral("вопрос пуст: ни текста, ни картинки")});
            }
            // Checked whatever the question holds, so one question can have this entry beside the
            // others.
            if (question.rightAnswer < 1 || question.rightAnswer > 4)
                found.append({r, c,
                              QStringLiteral("номер верного ответа %1 — не от 1 до 4: верно не "
                                             "ответит ни одна команда")
                                  .arg(question.rightAnswer)});
        }
    }
    return found;
}
