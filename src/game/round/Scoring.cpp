#include "game/round/Scoring.h"

int answerNumber(int selectedPosition) {
    return selectedPosition + 1;
}

int movesFor(int teamAnswer, int rightAnswer, int cost) {
    return teamAnswer == rightAnswer ? cost : 0;
}

int firstTeamToMove(const OneBased<int, TeamCount>& teamAnswers, int rightAnswer) {
    for (int team = 1; team <= TeamCount; ++team)
        if (teamAnswers[team] == rightAnswer)
            return team;
    return NoTeam;
}

bool allQuestionsOpened(int askedCount, int topicCount, int costCount) {
    // Counts come straight from the base and may be huge negatives; their product must not wrap.
    return qint64(askedCount) >= qint64(topicCount) * qint64(costCount);
}

QString turnText(int team) {
    return QStringLiteral("Ход %1 команды").arg(team);
}
