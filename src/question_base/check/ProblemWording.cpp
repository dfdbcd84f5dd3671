#include "question_base/check/ProblemWording.h"

#include <QStringList>

std::optional<QString> topicCountProblem(int topicCount) {
    if (topicCount > 0)
        return std::nullopt;
    return QStringLiteral("число тем %1: в игре не будет ни одного вопроса").arg(topicCount);
}

std::optional<QString> costCountProblem(int costCount) {
    if (costCount > 0)
        return std::nullopt;
    return QStringLiteral("число стоимостей %1: в игре не будет ни одного вопроса").arg(costCount);
}

std::optional<QString> costProblem(int cost) {
    if (cost > 0)
        return std::nullopt;
    if (cost == 0)
        return QStringLiteral("стоимость 0: верный ответ не даст ни одного хода");
    return QStringLiteral("стоимость %1: раунд с таким вопросом не кончится сам — верно "
                          "ответившие команды сохранят ходы навсегда")
        .arg(cost);
}

std::optional<QString> rightAnswerProblem(int rightAnswer) {
    if (rightAnswer >= 1 && rightAnswer <= 4)
        return std::nullopt;
    // The editor writes 0 for a question whose answer was never chosen.
    if (rightAnswer == 0)
        return QStringLiteral(
            "номер верного ответа 0 — ответ не выбран: верно не ответит ни одна команда");
    return QStringLiteral(
               "номер верного ответа %1 — не от 1 до 4: верно не ответит ни одна команда")
        .arg(rightAnswer);
}

QString emptyQuestionProblem() {
    return QStringLiteral("вопрос пуст: ни текста, ни картинки");
}

QString topicLineBreakProblem() {
    return QStringLiteral(
        "название темы разбито на строки: в файле базы оно стало бы несколькими строками");
}

QString rightAnswerCellProblem(int rightAnswer) {
    return QStringLiteral("верный ответ %1 — не от 1 до 4").arg(rightAnswer);
}

QString problemAt(const QStringList& place, const QString& text) {
    return place.isEmpty() ? text : place.join(QStringLiteral(", ")) + QStringLiteral(": ") + text;
}

QString lineInPlace(int line) {
    return QStringLiteral("строка %1").arg(line);
}
