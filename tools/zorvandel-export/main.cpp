#include "ExportCommand.h"
#include "OffscreenApplication.h"

int main(int argc, char* argv[]) {
    // Questions are laid out in their fonts for the host's sheet.
    const auto application = startOffscreenApplication(argc, argv);
    return runExportCommand(QCoreApplication::arguments().mid(1));
}
