/*
 * Redraws the whole board from Game.Pole. It also renews GameLayout.CellSize, which DrawCell and
 * the press handler rely on, so it has to run before a press is mapped to a cell.
 */
#include "game_window/window/BoardDrawing.h"

#include "game/board/Rules.h"
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/window/WindowLayout.h"

void DrawPole(ImageBox& image) {
    GameLayout.CellSize = cellSizeFor(image.width(), image.height());
    const int size = GameLayout.CellSize;
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column) {
            image.rectangle(column * size, row * size, (column + 1) * size, (row + 1) * size);
            if (Game.Pole[row][column] != 0)
                DrawCell(image, row + 1, column + 1, Game.Pole[row][column]);
            // Set after each cell, so that the next rectangle starts with a white brush.
            image.setBrushColor(Qt::white);
        }
}
