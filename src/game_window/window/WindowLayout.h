#pragma once

#include "base_reading/reading/BaseContents.h"

class QuestionButton;

// What the game's window adds to the game's state: the question buttons it made, kept from one
// game to the next, and the sizes it laid the board and the question grid out at.
struct WindowLayout {
    OneBased<OneBased<QuestionButton*, QuestColumns>, MaxTopics> QuestButtons{};
    int CellSize = 0;
    int GridTop = 0;
    int TopicLeft = 0;
    int RowHeight = 0;
    int GridShift = 0;
};

extern WindowLayout GameLayout;
