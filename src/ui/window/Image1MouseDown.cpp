/*
 * Plays one press on the board: a capture if it has a price, then the recount, the turn and
 * perhaps a new question.
 */
#include "ui/window/TForm1.h"

#include "rules/board/Rules.h"
#include "rules/game/GameState.h"
#include "ui/controls/Label.h"
#include "ui/window/BoardDrawing.h"
#include "ui/window/WindowLayout.h"

void TForm1::Image1MouseDown(int x, int y) {
    // The image's last pixel row and column lie beyond the ten cells: such a press is no move.
    const std::optional<Cell> cell = cellAt(x, y, GameLayout.CellSize);
    if (!cell)
        return;
    const int team = Game.CurTeam;
    if (Game.Moves[team] != 0) {
        showTurn(team);
        // A reference, so assigning to it below changes the board itself.
        int& owner = Game.Pole[cell->row][cell->column];
        // A cost of 0 means no capture: board and moves stay as they are.
        if (const int cost = captureCost(team, owner, Game.Moves[team])) {
            owner = team;
            DrawPole(*Image1);
            Game.Moves[team] -= cost;
            movesLabel(team)->setCaption(QString::number(Game.Moves[team]));
        }
    }
    // Must follow the capture, since the turn and round rules below read FreeCells.
    ReCount();
    Game.NextTeam = nextTeamAfterPress(team, Game.Moves, Game.NextTeam);
    Game.CurTeam = turnAfter(team, Game.Moves, Game.FreeCells);
    if (Game.CurTeam != team)
        showTurn(Game.CurTeam);
    if (roundOver(Game.NextTeam, Game.Moves, Game.FreeCells))
        NewQuest();
}
