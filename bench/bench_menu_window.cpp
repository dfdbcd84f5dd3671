// A minimal Qt Widgets window that shows text: a main window with one menu caption, so that it
// pays for the fonts as every window with text does. The second yardstick for the game's start.
#include "FirstFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    window.menuBar()->addAction(QStringLiteral("Выбор вопросов"));
    const FirstFrame firstFrame(window, [] {});
    window.show();
    return application.exec();
}
