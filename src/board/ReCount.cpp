/*
 * Leaves the form's recount of cells to the board rules.
 */
#include "app/TForm1.h"

#include "board/Rules.h"

void TForm1::ReCount() {
    countCells();
}
