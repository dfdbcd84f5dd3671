// The game started as its own main() starts it, ending at its first frame. Given a base's path,
// it then starts a game with it, so that the memory it prints is that of a loaded base.
#include "FirstFrame.h"

#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "game_window/window/TForm1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    TForm1 window;
    const FirstFrame firstFrame(window, [&] {
        if (base.isEmpty())
            return;
        Game.BaseFile = base;
        Game.QuestDir = baseFolderOf(base);
        window.N3Click();
        QCoreApplication::processEvents();
    });
    window.show();
    return application.exec();
}
