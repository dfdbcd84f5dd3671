#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One thing a quiz author should put right before the game. line is the base file's line (from
// 1), row and column the slot (topic, cost position); each is 0 when it does not apply.
struct Problem {
    int line = 0;
    int row = 0;
    int column = 0;
    QString text;
};

enum class SlotState { Fine, Faulty, NotRead };

struct BaseCheck {
    QList<Problem> problems;      // by line, those without a line first
    QStringList topics;           // by row, from the first
    QList<int> costs;             // by column, from the first
    QList<QList<SlotState>> grid; // [row - 1][column - 1]

    bool clean() const { return problems.isEmpty(); }
};

// Loads the base at path with the game's own loader, as the game does after it was chosen, and
// collects every problem the game would meet with it. Replaces the global game state.
BaseCheck checkBase(const QString& path);

// "строка 12, тема 2 «История», стоимость №3 (30): ..." for the author to read.
QString describeProblem(const Problem& problem, const BaseCheck& check);

// The problems, then a grid of topics by costs marking each slot, then the verdict.
QString formatReport(const BaseCheck& check);
