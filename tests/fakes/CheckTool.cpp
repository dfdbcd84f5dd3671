/*
 * Starts a command-line tool as a separate process, waits for it and returns its exit code and
 * output. The named helpers only choose the program.
 */
#include "fakes/CheckTool.h"

#include <QProcess>

ToolRun runTool(const QString& program, const QStringList& arguments, const QStringList& extra) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The split is at the first equals sign only, so "A=b=c" sets A to "b=c". An inherited
    // variable of the same name is replaced.
    for (const QString& variable : extra)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZORVANDEL_RUNTIME_DIR "/") + program + ZORVANDEL_EXE_SUFFIX,
                  arguments);
    // This also fails when the program could not be started, not just after 60 seconds.
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            process.exitStatus() == QProcess::CrashExit};
}

ToolRun runCheckTool(const QStringList& arguments) {
    return runTool(QStringLiteral("zorvandel-check"), arguments);
}

ToolRun runExportTool(const QStringList& arguments) {
    return runTool(QStringLiteral("zorvandel-export"), arguments);
}

ToolRun runImportTool(const QStringList& arguments, const QStringList& extra) {
    return runTool(QStringLiteral("zorvandel-import"), arguments, extra);
}
