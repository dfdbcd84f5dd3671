#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

// The game's window as a quiz host drives it in a real X server: where to click comes from a twin
// of the window laid out in this process (the same code in the same fonts), what the window shows
// is read back from screenshots. Each step waits for the screen it leads to and returns false,
// with the wait named in the log, when that screen does not come.

// Design positions in the window's client area, below the menu bar.
constexpr QPoint BoardOrigin(72, 16);
constexpr int CellSize = 44;
// Team 1's moves, left of the board.
constexpr QPoint FirstMoves(24, 168);

// Text on the menu bar, the greyed caption of a disabled command included.
bool ink(QRgb pixel);
// The caption of an enabled button, not the grey of a disabled one.
bool black(QRgb pixel);
bool near(QRgb pixel, QColor colour);
int countIn(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test);

class GameDriver {
public:
    // The game's window is the first window the process shows.
    explicit GameDriver(qint64 pid) : pid_(pid) {}

    // Waits for the window and its menu bar.
    bool findWindow();
    // "Выбор вопросов": the path is typed into the real dialog, which then closes.
    bool chooseBase(const QString& base);
    // "Начать игру": the board appears.
    bool startGame();
    // The question in the grid's first row and first column: the teams' answer groups show
    // their items.
    bool openFirstQuestion(int topicCount, int costCount);
    // Waits for "Принять" to turn from grey to black.
    bool waitForAcceptEnabled();
    // Waits for team 1's moves to show in its colour, left of the board.
    bool waitForFirstTeamMoves();
    // "Выход", still where it was: the bar keeps the desktop's menu font after the start.
    bool exit();

    QString window() const { return window_; }
    // Points on the screen, once the board is shown.
    QPoint answerItem(int team, int answer) const;
    QRect acceptButton() const;
    QPoint cell(int row, int column) const;
    // Where the client area starts on the screen, once the board is shown.
    int top() const { return top_; }

private:
    qint64 pid_;
    QString window_;
    QList<QRect> menu_;
    QList<QPoint> captions_;
    QList<QPoint> answerItems_;
    int top_ = 0;
};

// The share of a board cell's inside, outline left out, that is near the colour.
double shareOf(const QImage& image, QPoint cellTopLeft, QColor colour);
