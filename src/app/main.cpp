/*
 * Creates the application first, since widgets need it, then shows the window and runs the event
 * loop.
 */
#include "app/TForm1.h"
#include "io/QtRussian.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installQtRussian();
    TForm1 window;
    window.show();
    return application.exec();
}
