/*
 * Resets the shared board by overwriting it whole, so no earlier owner remains.
 */
#include "game/board/Board.h"

#include "game/board/Rules.h"
#include "game/state/GameState.h"

void InitPole() {
    Game.Pole = startPosition();
}
