/*
 * Recounts the board into Game and reports the teams' cells without slot 0, so that team 1 comes
 * first.
 */
#include "game_window/window/TForm1.h"

#include "game/board/Rules.h"
#include "game_window/outside/OutsideAnswers.h"

void TForm1::ReCount() {
    const BoardCount count = countBoard(Game.Pole);
    Game.TeamCells = count.teamCells;
    Game.FreeCells = count.freeCells;
    outside_->countCells(QList<int>(Game.TeamCells.begin() + 1, Game.TeamCells.end()));
}
