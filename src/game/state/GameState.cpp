/*
 * Defines the shared Game, with every team colour black at first.
 */
#include "game/state/GameState.h"

GameState::GameState() {
    TeamColor.fill(QColor(Qt::black));
}

GameState Game;
