/*
 * Recounts the whole board, so the totals follow any capture.
 */
#include "ui/window/TForm1.h"

#include "rules/board/Rules.h"

void TForm1::ReCount() {
    const BoardCount count = countBoard(Game.Pole);
    Game.TeamCells = count.teamCells;
    Game.FreeCells = count.freeCells;
}
