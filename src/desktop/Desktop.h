#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// Everything the game's window and the editor ask of the desktop they run on: the screen, the
// program's folder, file dialogs, questions and message boxes. Tests put a scripted fake in
// place of the real one. Questions and boxes are captioned by the window that shows them, so
// that one desktop serves both programs.
class Desktop {
public:
    enum class UnsavedChoice { Save, Discard, Cancel };
    // Makes the dialog that saves a base, over parent, starting at the suggested path with the
    // filter given. The editor gives its own, which says where the questions will go; the
    // desktop knows nothing of bases.
    using SaveDialogMaker = std::function<std::unique_ptr<QFileDialog>(
        QWidget* parent, const QString& suggestedPath, const QString& filter)>;

    virtual ~Desktop() = default;

    // The part of the primary screen that panels and docks leave free.
    virtual QRect workArea() = 0;
    // The folder of the running program, ending with a separator.
    virtual QString programDir() = 0;

    // File dialogs: the chosen full path, or nothing when cancelled.
    // The game's open dialog: one filter of description and pattern; a typed name need not exist.
    virtual std::optional<QString> chooseFile(const QString& folder, const QString& description,
                                              const QString& pattern) = 0;
    virtual std::optional<QString> chooseBaseToOpen(const QString& folder) = 0;
    virtual std::optional<QString> chooseBaseToSave(const QString& suggestedPath,
                                                    const SaveDialogMaker& makeDialog) = 0;
    virtual std::optional<QString> chooseImage(const QString& folder) = 0;
    virtual std::optional<QString> chooseTable(const QString& folder) = 0;
    // Where to write an export: a dialog captioned title, offering the filter's kinds of file,
    // that gives a name typed without an ending the suggested path's.
    virtual std::optional<QString>
    chooseExportFile(const QString& title, const QString& suggestedPath, const QString& filter) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;

    // A line of text or a whole number in [minimum, maximum]; nothing when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& question,
                                           const QString& initial) = 0;
    virtual std::optional<int> askNumber(const QString& caption, const QString& question,
                                         int initial, int minimum, int maximum) = 0;
    // What to do with changes that are about to be lost.
    virtual UnsavedChoice askUnsaved(const QString& caption, const QString& question) = 0;
    virtual bool askYesNo(const QString& caption, const QString& question) = 0;

    // Something failed (stop icon); something the user should know (warning icon); a plain
    // message (no icon); each with an OK button. A long text to read, such as the checker's
    // report.
    virtual void showFailure(const QString& caption, const QString& text) = 0;
    virtual void showWarning(const QString& caption, const QString& text) = 0;
    virtual void showMessage(const QString& caption, const QString& text) = 0;
    virtual void showReport(const QString& title, const QString& text) = 0;
};

// The desktop in use: the installed one, else the real one on Qt.
Desktop& desktop();

// Puts a desktop in place of the one in use and gives that one back; nullptr brings the real one
// back. Not owning.
Desktop* installDesktop(Desktop* replacement);
