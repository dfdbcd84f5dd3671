#include "CommandLine.h"
#include "DumpCommand.h"
#include "InternalProgram.h"
#include "TextCommand.h"
#include "Utf8Console.h"

#include <QCoreApplication>

#include <vector>

int main(int argc, char* argv[]) {
    // The internal program gets the arguments as given, before QCoreApplication takes out its own.
    const std::vector<char*> given(argv, argv + argc + 1);
    // Only Qt Core is linked, so that --dump and --text start as fast as the smallest Qt program.
    QCoreApplication application(argc, argv);
    const Utf8Console console;
    switch (commandOf(argc, argv)) {
    case Command::Dump:
        return runDumpCommand(QCoreApplication::arguments().at(2));
    case Command::Text:
        return runTextCommand(QCoreApplication::arguments().at(2));
    case Command::Check:
        return runInternalProgram(given.data());
    case Command::Usage:
        break;
    }
    return usage();
}
