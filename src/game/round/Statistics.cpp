/*
 * Formats the cell counts in team number order, with no line break after the last line.
 */
#include "game/round/Statistics.h"

#include "game/board/Teams.h"

#include <QStringList>

QString statisticsText(const OneBased<int, TeamCount>& teamCells) {
    QStringList lines;
    for (int team = 1; team <= TeamCount; ++team)
        lines.append(QStringLiteral("%1: %2").arg(teamLook(team).colorWord).arg(teamCells[team]));
    return lines.join(QStringLiteral("\r\n"));
}
