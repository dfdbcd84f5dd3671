#include "fakes/CheckTool.h"

#include <QProcess>

CheckRun runCheckTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel-check"), arguments);
    if (!process.waitForFinished(60000))
        qFatal("zorvandel-check did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
