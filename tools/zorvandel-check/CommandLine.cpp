/*
 * Tells the commands apart by the number of arguments, then by the option's exact spelling.
 */
#include "CommandLine.h"
#include "Print.h"

#include <cstring>

Command commandOf(int argc, char* argv[]) {
    // A lone --dump is no base and ends as Usage.
    if (argc == 2 && argv[1][0] != '-')
        return Command::Check;
    if (argc != 3)
        return Command::Usage;
    if (std::strcmp(argv[1], "--dump") == 0)
        return Command::Dump;
    if (std::strcmp(argv[1], "--text") == 0)
        return Command::Text;
    return Command::Usage;
}

int usage() {
    print(stderr, QStringLiteral("usage: zorvandel-check BASE | --dump BASE | --text FILE"));
    return 2;
}
