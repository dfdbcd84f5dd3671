#pragma once

#include <QString>

#include <array>

// One question as its base names it, with the files looked up in the base's question folder.
struct BaseEntry {
    int topic = 0;
    // The question's file as found in the folder, or the name as written when no file has it.
    QString textFile;
    int cost = 0;
    int rightAnswer = 0;
    // The picture beside the question file, or empty when there is none.
    QString pictureFile;
};

inline constexpr int MaxTopics = 100;
inline constexpr int MaxCosts = 10;
inline constexpr int QuestColumns = 100;

template <typename T, int N> using OneBased = std::array<T, N + 1>;

// What a question base holds once read, indexed from 1 by topic and cost: the values of the base
// file, without the play that the game adds to them.
struct BaseContents {
    OneBased<OneBased<BaseEntry, QuestColumns>, MaxTopics> questions{};
    OneBased<QString, MaxTopics> topics{};
    // The cost read for each column; a base without topics holds its costs nowhere else.
    OneBased<int, MaxCosts> costs{};
    int topicCount = 0;
    int costCount = 0;
};
