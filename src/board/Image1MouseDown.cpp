/*
 * Plays one press on the board: the current team takes the pressed cell if it can pay, then the
 * turn and the round's end are settled. The recount and updateNextTeam come before turnAfter and
 * roundOver, which depend on the fresh FreeCells and NextTeam.
 */
#include "app/TForm1.h"

#include "board/Board.h"
#include "board/Rules.h"
#include "controls/Label.h"
#include "game/GameState.h"

namespace {

void showTurn(Label& statusLine, int team) {
    statusLine.setFontColor(Game.TeamColor[team]);
    statusLine.setCaption(QStringLiteral("Ход %1 команды").arg(team));
}

} // namespace

void TForm1::Image1MouseDown(int x, int y) {
    // The image's last pixel row and column lie beyond the ten cells: such a press is no move.
    const std::optional<Cell> cell = cellAt(x, y);
    if (!cell)
        return;
    const int team = Game.CurTeam;
    if (Game.Moves[team] != 0) {
        showTurn(*Label5, team);
        int& owner = Game.Pole[cell->row][cell->column];
        // A cost of 0 means the cell cannot be taken, and board and moves stay as they are. With 3
        // moves, taking a rival's cell costs 2 and leaves 1.
        if (const int cost = captureCost(team, owner)) {
            owner = team;
            DrawPole(*Image1);
            Game.Moves[team] -= cost;
            movesLabel(team)->setCaption(QString::number(Game.Moves[team]));
        }
    }
    ReCount();
    updateNextTeam(team);
    Game.CurTeam = turnAfter(team);
    if (Game.CurTeam != team)
        showTurn(*Label5, Game.CurTeam);
    if (roundOver())
        NewQuest();
}
