#include "app/TForm1.h"
#include "board/Board.h"

// Placeholders until the board lands.
void InitPole() {}
void DrawPole(ImageBox&) {}
void DrawCell(ImageBox&, int, int, int) {}
void TForm1::StartPole() {}
void TForm1::ReCount() {}
void TForm1::Image1MouseDown(int, int) {}
