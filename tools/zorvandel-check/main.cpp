#include "DumpCommand.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

int usage() {
    std::fputs("usage: zorvandel-check --dump BASE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Reading pictures and documents needs a GUI application, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return usage();
    if (arguments[1] == QLatin1String("--dump"))
        return runDumpCommand(arguments[2]);
    return usage();
}
