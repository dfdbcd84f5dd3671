#pragma once

#include <QString>

#include <optional>

class QFileDialog;

// Runs a file dialog, set up as it is. On Windows it is the system's own dialog, with the places
// (Desktop, Documents, Downloads, OneDrive, removable drives) every other program shows, in the
// system's language. Elsewhere it is Qt's own dialog rather than the desktop's, so that it speaks
// Russian from Qt's catalogue whatever the locale, in detail view with every column wide enough
// for its values from the start. The chosen full path, or nothing when cancelled.
std::optional<QString> runFileDialog(QFileDialog& dialog);
