/*
 * Passes the dialog's folder and filter to the desktop's file chooser.
 */
#include "ui/controls/OpenDialog.h"

#include "ui/controls/Desktop.h"

std::optional<QString> OpenDialog::execute() const {
    return desktop().chooseFile(initialDir, filterDescription, filterPattern);
}
