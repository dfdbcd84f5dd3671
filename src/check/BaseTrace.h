#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Where each item of a question base stands in its file. The base is read a second time by the
// loader's own reading rules, step for step, so that what the loader stored can be pinned to
// lines; lines are counted from 1 and end at LF, as the reader sees them.
struct BaseTrace {
    struct Question {
        int row = 0;
        int column = 0;
        QByteArray name;
        int nameLine = 0;
        int answerLine = 0;
    };

    int topicCount = 0;
    int topicCountLine = 0;
    std::vector<int> topicLines; // by topic, from the first
    int costCount = 0;
    int costCountLine = 0;
    std::vector<int> costLines;      // by column, from the first
    std::vector<int> costs;          // by column, from the first
    std::vector<Question> questions; // only those read to the end, in file order
    // The last question whose name was read, also when its answer then failed.
    Question lastName;

    // The line on which the load stops with a failure; 0 when it reads to the end.
    int failureLine = 0;
    // The row and column whose lines the failure met; 0 outside the questions.
    int failureRow = 0;
    int failureColumn = 0;

    // A number was due after the end of the file: endLine is the file's last line.
    bool endsEarly = false;
    int endLine = 0;

    // The first line holding more than blanks after the last question pair; 0 when there is none.
    int trailingLine = 0;
};

// Reads the base bytes as the loader does, recording lines; follows its stop at a malformed
// number and at counts beyond the game's room.
BaseTrace traceBase(QByteArrayView bytes);

// The line, counted from 1, on which the byte at offset stands.
int lineAt(QByteArrayView bytes, qsizetype offset);
