#pragma once

class ImageBox;

// Draws all cells of the board onto the image's canvas and sets the window's cell size.
void DrawPole(ImageBox& image);

// Draws one owned cell: the owner's picture scaled into the cell's inside (row and column 1..10).
void DrawCell(ImageBox& image, int row, int column, int team);
