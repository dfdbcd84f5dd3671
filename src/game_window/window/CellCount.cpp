#include "game_window/window/TForm1.h"

#include "game/board/Rules.h"

void TForm1::ReCount() {
    const BoardCount count = countBoard(Game.Pole);
    Game.TeamCells = count.teamCells;
    Game.FreeCells = count.freeCells;
}
