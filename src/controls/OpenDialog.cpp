/*
 * Asks the desktop in use for a file, with the dialog's own folder and filter.
 */
#include "controls/OpenDialog.h"

#include "controls/Desktop.h"

std::optional<QString> OpenDialog::execute() const {
    return desktop().chooseFile(initialDir, filterDescription, filterPattern);
}
