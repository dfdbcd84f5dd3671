#include "CheckCommand.h"
#include "CommandLine.h"
#include "TextCommand.h"

#include <QCoreApplication>

// The commands of zorvandel-check that read documents and pictures, which needs Qt Gui; the
// checker hands them over to this program so that it need not load Qt Gui itself.
int main(int argc, char* argv[]) {
    // Documents are read, never laid out, so no GUI application and no display are needed.
    QCoreApplication application(argc, argv);
    switch (commandOf(argc, argv)) {
    case Command::Check:
        return runCheckCommand(QString::fromLocal8Bit(argv[1]));
    case Command::Text:
        return runTextCommand(QString::fromLocal8Bit(argv[2]));
    case Command::Dump:
    case Command::Usage:
        break;
    }
    return usage();
}
