/*
 * Builds the real game window on a fake desktop and a temporary program folder. The game's state
 * is global, so it is reset both before the window is made and after it is gone, and one test
 * cannot pass its state to the next.
 */
#include "fakes/GameFixture.h"

#include "fakes/TestFiles.h"
#include "game/board/Teams.h"
#include "game/state/GameState.h"
#include "game_window/window/WindowLayout.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

void resetGameState() {
    // Made once, at the first call, and copied into Game at each one.
    static const GameState startValues;
    Game = startValues;
    GameLayout = WindowLayout();
}

QByteArray solidBitmap(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

GameFixture::GameFixture() {
    resetGameState();
    desktop.folder = programDir.path() + u'/';
    // Each team's picture is a square of its colour, so a drawn cell shows whose it is.
    for (int team = 1; team <= TeamCount; ++team)
        write(QStringLiteral("pic/%1.bmp").arg(team),
              solidBitmap(8, 8, teamLook(team).color.rgb()));
    // Made last, when the state, the folder and the pictures are in place.
    form = std::make_unique<TForm1>();
}

GameFixture::~GameFixture() {
    // The window goes first, so it never sees the state change under it.
    form.reset();
    resetGameState();
}

QString GameFixture::write(const QString& relativePath, const QByteArray& content) const {
    return writeTestFile(programDir.filePath(relativePath), content);
}

void GameFixture::chooseAndStart(const QString& basePath) {
    desktop.files.append(basePath);
    form->chooseBaseCommand()->trigger();
    form->startGameCommand()->trigger();
}
