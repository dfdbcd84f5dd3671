#pragma once

#include <QList>

#include <utility>

// The questions a problem at (row, column) concerns, as (topic, cost) counted from 1: its own
// question, or every question of its cost when the row is 0, since a problem of a cost is one of
// each question it prices; none when the column is 0 (a problem of the whole base or of a topic's
// name) or lies outside the base.
QList<std::pair<int, int>> questionsConcerned(int row, int column, int topicCount, int costCount);
