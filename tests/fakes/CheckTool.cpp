#include "fakes/CheckTool.h"

#include <QProcess>

ToolRun runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ZORVANDEL_RUNTIME_DIR "/") + program, arguments);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

ToolRun runCheckTool(const QStringList& arguments) {
    return runTool(QStringLiteral("zorvandel-check"), arguments);
}

ToolRun runImportTool(const QStringList& arguments) {
    return runTool(QStringLiteral("zorvandel-import"), arguments);
}
