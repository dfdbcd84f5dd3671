/*
 * Defines the one shared game state, whose TeamColor starts out filled with black.
 */
#include "rules/game/GameState.h"

GameState::GameState() {
    TeamColor.fill(QColor(Qt::black));
}

GameState Game;
