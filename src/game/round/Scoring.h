#pragma once

#include "game/state/GameState.h"

// The answer number that an answer group's selected position stands for: position i is answer
// i + 1, and no selection (-1) is 0, which matches no right answer.
int answerNumber(int selectedPosition);

// Moves a team earns: the question's cost for the right answer, nothing otherwise. The award
// replaces whatever the team had left.
int movesFor(int teamAnswer, int rightAnswer, int cost);

// The team that moves first: the lowest-numbered team that answered right, or NoTeam when none
// did. The amount of moves plays no part.
int firstTeamToMove(const OneBased<int, TeamCount>& teamAnswers, int rightAnswer);

// Whether every question of the grid has been opened in this game.
bool allQuestionsOpened(int askedCount, int topicCount, int costCount);

// The status line while team's turn lasts.
QString turnText(int team);
