#include "board/Board.h"

#include "game/GameState.h"

namespace {

// Each team's 2 x 2 start block, by its top-left cell: the team's corner of the board, on the
// side of the window where its answer group and moves label sit.
struct StartBlock {
    int team;
    int row;
    int column;
};

constexpr StartBlock StartBlocks[] = {{1, 0, 0}, {2, 0, 8}, {3, 8, 0}, {4, 8, 8}};

} // namespace

void InitPole() {
    for (auto& row : Game.Pole)
        row.fill(0);
    for (const StartBlock& block : StartBlocks)
        for (int row = block.row; row < block.row + 2; ++row)
            for (int column = block.column; column < block.column + 2; ++column)
                Game.Pole[row][column] = block.team;
}
