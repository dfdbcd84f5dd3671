#pragma once

#include "game/BaseContents.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

class QuestionButton;

inline constexpr int TeamCount = 4;
inline constexpr int BoardSize = 10;
inline constexpr int NoTeam = 5;

// Owner of each cell by [row][column], from 0: a team number, or 0 for a free cell.
using Board = std::array<std::array<int, BoardSize>, BoardSize>;

// The whole state of a game, shared by every handler: the loaded base and what the play adds to
// it. Counting arrays are indexed from 1 (topics, costs, teams, questions); only the board is
// indexed from 0.
struct GameState : BaseContents {
    OneBased<OneBased<QuestionButton*, QuestColumns>, MaxTopics> QuestButtons{};
    int CurCol = 0;
    int CurRow = 0;
    int AskedCount = 0;
    int CellSize = 0;
    OneBased<int, TeamCount> Moves{};
    Board Pole{};
    OneBased<QColor, TeamCount> TeamColor{};
    int CurTeam = 0;
    int NextTeam = 0;
    OneBased<int, TeamCount> TeamCells{};
    int FreeCells = 0;
    int GridTop = 0;
    int TopicLeft = 0;
    int RowHeight = 0;
    int GridShift = 0;
    QString BaseFile;
    // nullopt until the first game start; a slot whose picture failed to load holds an empty image.
    OneBased<std::optional<QImage>, TeamCount> TeamPicture{};
    QString QuestDir;

    GameState();
};

extern GameState Game;
