#pragma once

#include <QString>

#include <optional>

class QFileDialog;

// Runs a file dialog, set up as it is, as Qt's own dialog rather than the desktop's, so that it
// speaks Russian from Qt's catalogue whatever the locale, in detail view with every column wide
// enough for its values from the start. The chosen full path, or nothing when cancelled.
std::optional<QString> runFileDialog(QFileDialog& dialog);
