#pragma once

#include "fakes/FakeDesktop.h"
#include "game_window/window/TForm1.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh game for one test: the game state at its start values, the fake desktop with a
// program folder of its own (holding pic/1.bmp .. pic/4.bmp), and the real window built on it.
class GameFixture {
public:
    GameFixture();
    ~GameFixture();

    FakeDesktop desktop;
    QTemporaryDir programDir;
    std::unique_ptr<TForm1> form;

    // Writes a file below the program folder (creating folders) and gives its full path.
    QString write(const QString& relativePath, const QByteArray& content) const;
    // Chooses the base at path through "Выбор вопросов" and starts a game with "Начать игру".
    void chooseAndStart(const QString& basePath);
};

// Puts every variable of the game back to its start value.
void resetGameState();

// A small uncompressed 24-bit Windows bitmap of one colour.
QByteArray solidBitmap(int width, int height, QRgb color);
