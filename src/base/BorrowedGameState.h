#pragma once

#include "game/GameState.h"
#include "game/QuestionBase.h"

#include <QString>

// The game's loader works on the game's own state. The model borrows it for one load, set up as
// the game sets it when a base is chosen, and leaves it at its start values on every way out:
// what the loader stored belongs to no game.
class BorrowedGameState {
public:
    explicit BorrowedGameState(const QString& baseFile) {
        Game = GameState();
        Game.BaseFile = baseFile;
        Game.QuestDir = questDirOf(baseFile);
    }
    ~BorrowedGameState() { Game = GameState(); }
    BorrowedGameState(const BorrowedGameState&) = delete;
    BorrowedGameState& operator=(const BorrowedGameState&) = delete;
};
