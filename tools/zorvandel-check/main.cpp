#include "CheckCommand.h"
#include "DumpCommand.h"
#include "TextCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

int usage() {
    std::fputs("usage: zorvandel-check BASE | --dump BASE | --text FILE\n", stderr);
    return 2;
}

// Question texts are laid out as documents, which needs fonts and so a GUI application; the
// tool never shows a window, so it runs without a display.
QGuiApplication* documentApplication(int& argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && argv[1][0] != '-') {
        const QString base = QString::fromLocal8Bit(argv[1]);
        const std::unique_ptr<QGuiApplication> application(documentApplication(argc, argv));
        return runCheckCommand(base);
    }
    if (argc != 3)
        return usage();
    if (std::strcmp(argv[1], "--dump") == 0) {
        QCoreApplication application(argc, argv);
        return runDumpCommand(QString::fromLocal8Bit(argv[2]));
    }
    if (std::strcmp(argv[1], "--text") == 0) {
        const QString file = QString::fromLocal8Bit(argv[2]);
        const std::unique_ptr<QGuiApplication> application(documentApplication(argc, argv));
        return runTextCommand(file);
    }
    return usage();
}
