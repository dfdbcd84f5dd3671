#include "game_window/window/BoardDrawing.h"

#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/window/WindowLayout.h"

#include <QRect>

void DrawCell(ImageBox& image, int row, int column, int team) {
    const int size = GameLayout.CellSize;
    const QRect inside((column - 1) * size + 1, (row - 1) * size + 1, size - 2, size - 2);
    // A team whose picture never loaded keeps the white inside, as an empty picture does.
    if (const std::optional<QImage>& picture = Game.TeamPicture[team])
        image.stretchDraw(inside, *picture);
}
