/*
 * Turns a press on the board into a capture and passes the turn on. The cell is paid for from the
 * current team's moves, then the board is recounted, because the rules for the turn and the end of
 * the round read Game.FreeCells.
 */
#include "game_window/window/TForm1.h"

#include "game/board/Rules.h"
#include "game/state/GameState.h"
#include "game_window/controls/Label.h"
#include "game_window/window/BoardDrawing.h"
#include "game_window/window/WindowLayout.h"

void TForm1::Image1MouseDown(int x, int y) {
    // The image's last pixel row and column lie beyond the ten cells: such a press is no move.
    const std::optional<Cell> cell = cellAt(x, y, GameLayout.CellSize);
    if (!cell)
        return;
    const int team = Game.CurTeam;
    if (Game.Moves[team] != 0) {
        showTurn(team);
        int& owner = Game.Pole[cell->row][cell->column];
        // A cost of 0 means no capture, and owner and moves stay as they are. owner refers into
        // Game.Pole, so it is set before DrawPole for the redraw to show it.
        if (const int cost = captureCost(team, owner, Game.Moves[team])) {
            owner = team;
            DrawPole(*Image1);
            Game.Moves[team] -= cost;
            movesLabel(team)->setCaption(QString::number(Game.Moves[team]));
        }
    }
    ReCount();
    Game.NextTeam = nextTeamAfterPress(team, Game.Moves, Game.NextTeam);
    Game.CurTeam = turnAfter(team, Game.Moves, Game.FreeCells);
    if (Game.CurTeam != team)
        showTurn(Game.CurTeam);
    if (roundOver(Game.NextTeam, Game.Moves, Game.FreeCells))
        NewQuest();
}
