/*
 * Works out captures, turns and the end of a round from the shared Game state. After a change to
 * the board countCells has to run first, because canMove reads FreeCells; roundOver in turn needs
 * the NextTeam that updateNextTeam sets.
 */
#include "board/Rules.h"

#include "game/GameState.h"
#include "io/Errors.h"

#include <algorithm>

int cellSizeFor(int width, int height) {
    return std::min(width, height) / BoardSize;
}

std::optional<Cell> cellAt(int x, int y) {
    if (Game.CellSize == 0)
        throw DivisionByZeroError();
    // y gives the row and x the column: with cells of 50 pixels, the press (120, 70) hits row 1,
    // column 2.
    const Cell cell{y / Game.CellSize, x / Game.CellSize};
    if (cell.row >= BoardSize || cell.column >= BoardSize)
        return std::nullopt;
    return cell;
}

void countCells() {
    Game.TeamCells.fill(0);
    Game.FreeCells = 0;
    for (const auto& row : Game.Pole)
        for (const int owner : row) {
            if (owner >= 1 && owner <= TeamCount)
                ++Game.TeamCells[owner];
            else
                ++Game.FreeCells;
        }
}

bool canMove(int team) {
    const int moves = Game.Moves[team];
    return moves != 0 && (moves != 1 || Game.FreeCells != 0);
}

int captureCost(int team, int owner) {
    // Moves is not looked at here, so the caller must make sure the team has some.
    if (owner == 0)
        return 1;
    if (owner == team || Game.Moves[team] <= 1)
        return 0;
    return 2;
}

void updateNextTeam(int team) {
    // Runs on after a match, so the highest team wins.
    for (int k = team; k <= TeamCount; ++k)
        if (Game.Moves[k] != 0)
            Game.NextTeam = k;
}

int turnAfter(int team) {
    if (canMove(team))
        return team;
    int turn = team;
    // Counts down so that the lowest later team is kept: after team 1, with 2 and 4 able to move,
    // the turn goes to 2.
    for (int k = TeamCount; k > team; --k)
        if (canMove(k))
            turn = k;
    return turn;
}

bool roundOver() {
    return Game.NextTeam == 0 || !canMove(Game.NextTeam);
}
