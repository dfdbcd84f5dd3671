#include "CheckCommand.h"
#include "CommandLine.h"
#include "Utf8Console.h"

#include <QCoreApplication>

// The check of a base, which reads its documents and pictures with Qt Gui; zorvandel-check hands
// it over to this program so that it need not load Qt Gui itself.
int main(int argc, char* argv[]) {
    // Documents are read, never laid out, so no GUI application and no display are needed.
    QCoreApplication application(argc, argv);
    const Utf8Console console;
    switch (commandOf(argc, argv)) {
    case Command::Check:
        return runCheckCommand(QCoreApplication::arguments().at(1));
    case Command::Text:
    case Command::Dump:
    case Command::Usage:
        break;
    }
    return usage();
}
