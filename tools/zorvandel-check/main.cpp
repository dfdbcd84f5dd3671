#include "CheckCommand.h"
#include "DumpCommand.h"
#include "TextCommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

int usage() {
    std::fputs("usage: zorvandel-check BASE | --dump BASE | --text FILE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Documents are read, never laid out, so no GUI application and no display are needed.
    QCoreApplication application(argc, argv);
    if (argc == 2 && argv[1][0] != '-')
        return runCheckCommand(QString::fromLocal8Bit(argv[1]));
    if (argc != 3)
        return usage();
    if (std::strcmp(argv[1], "--dump") == 0)
        return runDumpCommand(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "--text") == 0)
        return runTextCommand(QString::fromLocal8Bit(argv[2]));
    return usage();
}
