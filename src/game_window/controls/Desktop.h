#pragma once

#include <QRect>
#include <QString>

#include <optional>

// What the game asks of the desktop it runs on: the work area, the open-file dialog, message
// boxes and its own folder. Tests put a scripted fake in place of the real one.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The part of the primary screen that panels and docks leave free.
    virtual QRect workArea() = 0;
    // Runs the open-file dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<QString> chooseFile(const QString& folder, const QString& description,
                                              const QString& pattern) = 0;
    // A failure report: stop icon, OK button.
    virtual void showFailure(const QString& caption, const QString& text) = 0;
    // A plain message: no icon, OK button, centred on the screen.
    virtual void showMessage(const QString& caption, const QString& text) = 0;
    // The folder of the running program, ending with a separator.
    virtual QString programDir() = 0;
};

Desktop& desktop();

// Puts a desktop in place of the real one; nullptr brings the real one back. Not owning.
void installDesktop(Desktop* replacement);
