/*
 * Keeps the teams' fixed looks in one table, built on the first call; a row's place in it sets the
 * team number.
 */
#include "game/board/Teams.h"

#include <array>

const TeamLook& teamLook(int team) {
    static const std::array<TeamLook, TeamCount> Teams = {{
        {QColor(255, 0, 0), 0, 0, u'К', QStringLiteral("красных")},
        {QColor(0, 0, 255), 0, 8, u'С', QStringLiteral("синих")},
        {QColor(128, 0, 128), 8, 0, u'Ф', QStringLiteral("фиолетовых")},
        {QColor(0, 128, 0), 8, 8, u'З', QStringLiteral("зеленых")},
    }};
    // at() throws for a number outside 1..4.
    return Teams.at(std::size_t(team - 1));
}
