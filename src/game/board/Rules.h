#pragma once

#include "game/state/GameState.h"

#include <optional>

// The board's rules as values: each takes what it reads and returns what it decides; the press
// handler applies the results to the game state. Team numbers are 1..4.

// A board cell: row and column 0..9.
struct Cell {
    int row;
    int column;
};

// The edge of one cell for an image of the given size: the smaller side decides.
int cellSizeFor(int width, int height);

// The cell under the pixel (x, y) of the board image, or nothing for a pixel beyond the ten rows
// or columns of cells. A cell size of 0 (no board drawn yet) fails with "Division by zero".
std::optional<Cell> cellAt(int x, int y, int cellSize);

// Every cell free but each team's 2 x 2 corner block.
Board startPosition();

struct BoardCount {
    OneBased<int, TeamCount> teamCells{};
    int freeCells = 0;
};

// The cells each team holds and the free ones; a cell of no team counts as free.
BoardCount countBoard(const Board& board);

// Whether a team with these moves can still spend one: two or more, or a single one while a
// cell is free. A negative count can always move.
bool canMove(int moves, int freeCells);

// The moves team pays to take a cell of the given owner, or 0 when it cannot take it: its own
// cell never, a free cell for one move, a rival's for two once it has more than one.
int captureCost(int team, int owner, int moves);

// NextTeam after a press during team's turn: the highest-numbered team from team on that has any
// moves; nextTeam as it was when there is none.
int nextTeamAfterPress(int team, const OneBased<int, TeamCount>& moves, int nextTeam);

// The team to move after a press during team's turn: team itself while it can move, else the
// lowest-numbered later team that can; team again when none can. The turn never goes back.
int turnAfter(int team, const OneBased<int, TeamCount>& moves, int freeCells);

// Whether the round is over: nextTeam is unset or cannot move.
bool roundOver(int nextTeam, const OneBased<int, TeamCount>& moves, int freeCells);
