/*
 * Computes the question grid's pixel geometry in whole numbers: the free functions derive the
 * measures, and GridLayout turns them into positions.
 */
#include "game/round/GridLayout.h"

#include "base_reading/io/Errors.h"

int gridTopBelow(const QRect& acceptButton) {
    return acceptButton.top() + acceptButton.height() + 15;
}

int rowHeightFor(int windowOuterHeight, int gridTop, int topicCount) {
    if (topicCount == 0)
        throw DivisionByZeroError();
    return (windowOuterHeight - gridTop - 65) / topicCount;
}

int gridShiftFor(const QRect& board, int topicLeft) {
    // Relative to topicLeft, because buttonRect adds topicLeft back.
    return board.left() + 2 * (board.width() / 10) - topicLeft;
}

int colWidthFor(int boardWidth, int costCount) {
    if (costCount == 0)
        throw DivisionByZeroError();
    // Multiplies before dividing: a 405-pixel board with 6 costs gives (405 - 81) / 6 = 54.
    return (boardWidth - (2 * boardWidth) / 10) / costCount;
}

QRect GridLayout::buttonRect(int row, int column) const {
    return {(column - 1) * colWidth + topicLeft + gridShift, (row - 1) * rowHeight + gridTop,
            colWidth, rowHeight};
}

QPoint GridLayout::topicPosition(int topic) const {
    return {topicLeft, gridTop + (topic - 1) * rowHeight + rowHeight / 3};
}
