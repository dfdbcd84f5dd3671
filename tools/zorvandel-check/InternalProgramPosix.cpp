/*
 * Finds the internal program from this executable's folder and hands the process over with execv.
 */
#include "InternalProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int runInternalProgram(char* const argv[]) {
    const QByteArray program = QFile::encodeName(QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/" ZORVANDEL_CHECK_BASE_PATH)));
    // On success execv never returns, so the next line runs only with its errno.
    execv(program.constData(), argv);
    std::fprintf(stderr, "zorvandel-check: cannot start %s: %s\n", program.constData(),
                 std::strerror(errno));
    return 2;
}
