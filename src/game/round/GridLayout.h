#pragma once

#include <QPoint>
#include <QRect>

// Where the question grid lies in the window's client area. Every value is in pixels; divisions
// drop the fraction, as the layout has always done.

// The first row starts 15 pixels below the accept button.
int gridTopBelow(const QRect& acceptButton);

// Height of one row: the room between the grid's top and 65 pixels above the window's outer
// bottom, shared by the topics. No topics fails with "Division by zero".
int rowHeightFor(int windowOuterHeight, int gridTop, int topicCount);

// Offset of the first column from the topic names: two tenths of the board past its left edge.
int gridShiftFor(const QRect& board, int topicLeft);

// Width of one column: the remaining eight tenths of the board, shared by the costs. No costs
// fails with "Division by zero".
int colWidthFor(int boardWidth, int costCount);

// The values one game start fixes for the whole game.
struct GridLayout {
    int gridTop = 0;
    int topicLeft = 0;
    int rowHeight = 0;
    int gridShift = 0;
    int colWidth = 0;

    // The button of slot (row, column), both counted from 1.
    QRect buttonRect(int row, int column) const;
    // Top-left corner of topic name i (from 1): a third of a row below the row's top.
    QPoint topicPosition(int topic) const;
};
