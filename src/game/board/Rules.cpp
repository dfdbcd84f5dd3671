/*
 * Works out the board's rules from arguments alone, without touching Game. canMove is the test
 * behind both turnAfter and roundOver, so passing the turn and ending the round follow the same
 * idea of who can still play.
 */
#include "game/board/Rules.h"

#include "base_reading/io/Errors.h"
#include "game/board/Teams.h"

#include <algorithm>

int cellSizeFor(int width, int height) {
    return std::min(width, height) / BoardSize;
}

std::optional<Cell> cellAt(int x, int y, int cellSize) {
    if (cellSize == 0)
        throw DivisionByZeroError();
    // With cells of 40 pixels, (399, 85) is row 2, column 9; x = 400 gives column 10 and so no
    // cell.
    const Cell cell{y / cellSize, x / cellSize};
    if (cell.row >= BoardSize || cell.column >= BoardSize)
        return std::nullopt;
    return cell;
}

Board startPosition() {
    Board board{};
    for (int team = 1; team <= TeamCount; ++team) {
        const TeamLook& look = teamLook(team);
        for (int row = look.cornerRow; row < look.cornerRow + 2; ++row)
            for (int column = look.cornerColumn; column < look.cornerColumn + 2; ++column)
                board[row][column] = team;
    }
    return board;
}

BoardCount countBoard(const Board& board) {
    BoardCount count;
    for (const auto& row : board)
        for (const int owner : row) {
            if (owner >= 1 && owner <= TeamCount)
                ++count.teamCells[owner];
            else
                ++count.freeCells;
        }
    return count;
}

bool canMove(int moves, int freeCells) {
    // A single move needs a free cell because a rival's cell costs two.
    return moves != 0 && (moves != 1 || freeCells != 0);
}

int captureCost(int team, int owner, int moves) {
    if (owner == 0)
        return 1;
    if (owner == team || moves <= 1)
        return 0;
    return 2;
}

int nextTeamAfterPress(int team, const OneBased<int, TeamCount>& moves, int nextTeam) {
    // No early exit, so the last match wins: from team 1, with moves left for teams 1 and 3, the
    // result is 3.
    for (int k = team; k <= TeamCount; ++k)
        if (moves[k] != 0)
            nextTeam = k;
    return nextTeam;
}

int turnAfter(int team, const OneBased<int, TeamCount>& moves, int freeCells) {
    if (canMove(moves[team], freeCells))
        return team;
    int turn = team;
    // Counting down leaves the lowest match: if teams 2 and 4 can move after team 1, turn becomes
    // 4, then 2.
    for (int k = TeamCount; k > team; --k)
        if (canMove(moves[k], freeCells))
            turn = k;
    return turn;
}

bool roundOver(int nextTeam, const OneBased<int, TeamCount>& moves, int freeCells) {
    return nextTeam == 0 || !canMove(moves[nextTeam], freeCells);
}
