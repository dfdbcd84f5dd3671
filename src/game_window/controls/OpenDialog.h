#pragma once

#include <QString>

#include <optional>

// The open-file dialog: its settings are made before each use, and running it asks the desktop.
class OpenDialog {
public:
    QString initialDir;
    // A single filter entry: the description the user sees and the names it lists.
    QString filterDescription;
    QString filterPattern;

    // The chosen full path, or nothing when the user cancelled.
    std::optional<QString> execute() const;
};
