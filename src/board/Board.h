#pragma once

class ImageBox;

// Puts the board into its start position: every cell free, each team's 2 x 2 corner block.
void InitPole();

// Draws all cells of the board onto the image's canvas and sets CellSize.
void DrawPole(ImageBox& image);

// Draws one owned cell: the owner's picture scaled into the cell's inside (row and column 1..10).
void DrawCell(ImageBox& image, int row, int column, int team);
