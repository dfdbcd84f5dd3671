/*
 * Passes the current settings to the installed desktop and returns its answer.
 */
#include "game_window/controls/OpenDialog.h"

#include "desktop/Desktop.h"

std::optional<QString> OpenDialog::execute() const {
    return desktop().chooseFile(initialDir, filterDescription, filterPattern);
}
