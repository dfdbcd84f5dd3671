#include "InternalProgram.h"
#include "Print.h"

#include "base_reading/io/ShownPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

// Windows has no call that replaces a process: the internal program runs as a child with this
// program's console and standard streams, and its exit status is passed on. The arguments are
// taken from Qt, which reads them wide; argv holds them in the ANSI code page, which cannot
// name every file.
int runInternalProgram(char* const[]) {
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                            QStringLiteral("/" ZORVANDEL_CHECK_BASE_PATH));
    QProcess check;
    check.setProcessChannelMode(QProcess::ForwardedChannels);
    check.setInputChannelMode(QProcess::ForwardedInputChannel);
    check.start(program, QCoreApplication::arguments().mid(1));
    if (!check.waitForStarted(-1) || !check.waitForFinished(-1) ||
        check.exitStatus() != QProcess::NormalExit) {
        // A check that did not run to its end has not passed the base.
        print(stderr, QStringLiteral("zorvandel-check: cannot start %1: %2")
                          .arg(shownPath(program), check.errorString()));
        return 2;
    }
    return check.exitCode();
}
