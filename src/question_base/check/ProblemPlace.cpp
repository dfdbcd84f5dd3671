/*
 * Maps a problem's place to the grid slots it touches.
 */
#include "question_base/check/ProblemPlace.h"

QList<std::pair<int, int>> questionsConcerned(int row, int column, int topicCount, int costCount) {
    QList<std::pair<int, int>> questions;
    if (column < 1 || column > costCount || row < 0 || row > topicCount)
        return questions;
    // Row 2 gives the range 2 to 2, while row 0 gives 1 to topicCount.
    for (int r = row > 0 ? row : 1; r <= (row > 0 ? row : topicCount); ++r)
        questions.append({r, column});
    return questions;
}
