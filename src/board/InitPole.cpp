/*
 * Replaces the whole board with the position that startPosition builds.
 */
#include "board/Board.h"

#include "board/Rules.h"
#include "game/GameState.h"

void InitPole() {
    Game.Pole = startPosition();
}
