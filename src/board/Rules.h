#pragma once

#include <optional>

// The board's rules over the game state, apart from any control. Team numbers are 1..4.

// A board cell: row and column 0..9.
struct Cell {
    int row;
    int column;
};

// The edge of one cell for an image of the given size: the smaller side decides.
int cellSizeFor(int width, int height);

// The cell under the pixel (x, y) of the board image, or nothing for a pixel beyond the ten rows
// or columns of cells.
std::optional<Cell> cellAt(int x, int y);

// Recomputes TeamCells and FreeCells from Pole.
void countCells();

// Whether the team can still spend a move: two or more, or a single one while a cell is free.
// A negative count can always move.
bool canMove(int team);

// The moves the team pays to take a cell of the given owner, or 0 when it cannot take it: its
// own cell never, a free cell for one move, a rival's for two once it has more than one.
int captureCost(int team, int owner);

// NextTeam after a press during team's turn: the highest-numbered team from team on that has any
// moves; unchanged when there is none.
void updateNextTeam(int team);

// The team to move after a press during team's turn: team itself while it can move, else the
// lowest-numbered later team that can; team again when none can. The turn never goes back.
int turnAfter(int team);

// Whether the round is over: NextTeam is unset or cannot move.
bool roundOver();
