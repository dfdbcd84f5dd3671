// The least a Qt Widgets program does to show a window: the yardstick for the game's start.
#include "FirstFrame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    const FirstFrame firstFrame(window, [] {});
    window.show();
    return application.exec();
}
