#pragma once

#include <QString>

#include <array>

// One question of a base, with the answers the teams gave to it.
struct TQuest {
    int Topic = 0;
    QString TextFile;
    int AnswerCount = 0;
    int RightAns = 0;
    int Cost = 0;
    QString PictureFile;
    std::array<int, 5> TeamAns{}; // by team number 1..4
};

inline constexpr int MaxTopics = 100;
inline constexpr int MaxCosts = 10;
inline constexpr int QuestColumns = 100;

template <typename T, int N> using OneBased = std::array<T, N + 1>;

// What a question base holds once loaded, indexed from 1 by topic and cost. The game keeps it in
// its own state; a tool that only reads a base keeps it alone, without the game's window.
struct BaseContents {
    OneBased<OneBased<TQuest, QuestColumns>, MaxTopics> Quests{};
    OneBased<QString, MaxTopics> Topics{};
    int TopicCount = 0;
    int CostCount = 0;
};
