#include "DumpCommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

int usage() {
    std::fputs("usage: zorvandel-check --dump BASE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return usage();
    if (std::strcmp(argv[1], "--dump") == 0) {
        QCoreApplication application(argc, argv);
        return runDumpCommand(QString::fromLocal8Bit(argv[2]));
    }
    return usage();
}
