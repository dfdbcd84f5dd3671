#include "ImportCommand.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage() {
    std::fputs("usage: zorvandel-import [--replace] QUIZ.xlsx|QUIZ.ods|QUIZ.csv FOLDER\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Questions are sized by laying their text out, which needs Qt's fonts and so a
    // QGuiApplication; nothing is shown, so the offscreen platform serves on any machine, with or
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Starting the platform notes what the session lacks (no runtime folder outside a desktop
    // session, as under ssh or cron), none of which concerns an import: its stderr tells the
    // spreadsheet's problems alone.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(previous);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool replace = arguments.removeAll(QStringLiteral("--replace")) > 0;
    if (arguments.size() != 2 || arguments[0].startsWith(u'-') || arguments[1].startsWith(u'-'))
        return usage();
    return runImportCommand(arguments[0], arguments[1], replace);
}
