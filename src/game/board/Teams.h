#pragma once

#include "game/state/GameState.h"

#include <QColor>
#include <QString>

// What sets a team apart on the board and in the messages.
struct TeamLook {
    QColor color;
    // Top-left cell of the team's 2 x 2 start block: the team's corner of the board, on the
    // side of the window where its answer group and moves label sit.
    int cornerRow;
    int cornerColumn;
    // The letter on the team's picture, for players who cannot tell the colours apart.
    QChar letter;
    // How the statistics count the team's cells ("красных: 12").
    QString colorWord;
};

// Team number (1..4) -> its look.
const TeamLook& teamLook(int team);
