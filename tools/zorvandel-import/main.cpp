#include "ImportCommand.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage() {
    std::fputs("usage: zorvandel-import [--replace] QUIZ.csv FOLDER\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Documents are built and written, never shown, so no display is needed.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool replace = arguments.removeAll(QStringLiteral("--replace")) > 0;
    if (arguments.size() != 2 || arguments[0].startsWith(u'-') || arguments[1].startsWith(u'-'))
        return usage();
    return runImportCommand(arguments[0], arguments[1], replace);
}
