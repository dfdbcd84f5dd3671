#include "ExportCommand.h"
#include "OffscreenApplication.h"
#include "Utf8Console.h"

int main(int argc, char* argv[]) {
    // Questions are laid out in their fonts for the host's sheet.
    const auto application = startOffscreenApplication(argc, argv);
    const Utf8Console console;
    return runExportCommand(QCoreApplication::arguments().mid(1));
}
