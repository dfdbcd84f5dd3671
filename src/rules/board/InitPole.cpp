/*
 * Puts the starting position on the shared game's board, replacing what was there.
 */
#include "rules/board/Board.h"

#include "rules/board/Rules.h"
#include "rules/game/GameState.h"

void InitPole() {
    Game.Pole = startPosition();
}
