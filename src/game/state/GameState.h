#pragma once

#include "base_reading/reading/BaseContents.h"
#include "game/state/TeamCount.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

inline constexpr int BoardSize = 10;
inline constexpr int NoTeam = 5;

// Owner of each cell by [row][column], from 0: a team number, or 0 for a free cell.
using Board = std::array<std::array<int, BoardSize>, BoardSize>;

// One question of the game's base, with the answers the teams gave to it.
struct TQuest {
    int Topic = 0;
    QString TextFile;
    int AnswerCount = 0;
    int RightAns = 0;
    int Cost = 0;
    QString PictureFile;
    std::array<int, 5> TeamAns{}; // by team number 1..4
};

// The whole state of a game, shared by every handler: the loaded base and what the play adds to
// it. Counting arrays are indexed from 1 (topics, costs, teams, questions); only the board is
// indexed from 0.
struct GameState {
    OneBased<OneBased<TQuest, QuestColumns>, MaxTopics> Quests{};
    OneBased<QString, MaxTopics> Topics{};
    int TopicCount = 0;
    int CostCount = 0;
    int CurCol = 0;
    int CurRow = 0;
    int AskedCount = 0;
    OneBased<int, TeamCount> Moves{};
    Board Pole{};
    OneBased<QColor, TeamCount> TeamColor{};
    int CurTeam = 0;
    int NextTeam = 0;
    OneBased<int, TeamCount> TeamCells{};
    int FreeCells = 0;
    QString BaseFile;
    // nullopt until the first game start; a slot whose picture failed to load holds an empty image.
    OneBased<std::optional<QImage>, TeamCount> TeamPicture{};
    QString QuestDir;

    GameState();
};

extern GameState Game;
