#include "ExportCommand.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    // Questions are laid out in their fonts for the host's sheet, which needs a QGuiApplication;
    // nothing is shown, so the offscreen platform serves on any machine, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Starting the platform notes what the environment lacks (no runtime folder outside a
    // desktop login, as under ssh or cron), none of which concerns an export: its stderr tells
    // the base's and the file's problems alone.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(previous);
    return runExportCommand(QCoreApplication::arguments().mid(1));
}
