#pragma once

#include "game/state/GameState.h"

#include <QString>

// The cells each colour holds, one line per team (red, blue, purple, green) joined by CR LF.
// Free cells are not shown.
QString statisticsText(const OneBased<int, TeamCount>& teamCells);
