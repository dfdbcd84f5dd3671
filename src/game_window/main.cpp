/*
 * Creates the application object first, as Qt widgets need it, then the window, and returns the
 * event loop's exit code.
 */
#include "desktop/QtRussian.h"
#include "game_window/window/TForm1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installQtRussian();
    TForm1 window;
    window.show();
    return application.exec();
}
