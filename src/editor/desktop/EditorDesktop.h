#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

// What the editor asks of the desktop it runs on: files to open and save, pictures and tables to
// take in, answers from the user and messages for them. Tests put a scripted fake in place of
// the real one.
class EditorDesktop {
public:
    enum class UnsavedChoice { Save, Discard, Cancel };

    virtual ~EditorDesktop() = default;

    // The part of the primary screen that panels and docks leave free: the game's window fills it.
    virtual QRect workArea() = 0;

    // File dialogs; the chosen full path, or nothing when cancelled.
    virtual std::optional<QString> chooseBaseToOpen(const QString& folder) = 0;
    virtual std::optional<QString> chooseBaseToSave(const QString& suggestedPath) = 0;
    virtual std::optional<QString> chooseImage(const QString& folder) = 0;
    virtual std::optional<QString> chooseTable(const QString& folder) = 0;
    // Where to write an export: a dialog captioned title, offering the filter's kinds of file,
    // that gives a name typed without an ending the suggested path's.
    virtual std::optional<QString>
    chooseExportFile(const QString& title, const QString& suggestedPath, const QString& filter) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;

    // A line of text or a whole number in [minimum, maximum]; nothing when cancelled.
    virtual std::optional<QString> askText(const QString& question, const QString& initial) = 0;
    virtual std::optional<int> askNumber(const QString& question, int initial, int minimum,
                                         int maximum) = 0;
    // What to do with changes that are about to be lost.
    virtual UnsavedChoice askUnsaved(const QString& question) = 0;
    virtual bool askYesNo(const QString& question) = 0;

    // Something failed (stop icon); something the user should know (warning icon); a long text
    // to read, such as the checker's report.
    virtual void showFailure(const QString& text) = 0;
    virtual void showWarning(const QString& text) = 0;
    virtual void showReport(const QString& title, const QString& text) = 0;
};

EditorDesktop& editorDesktop();

// Puts a desktop in place of the one in use and gives that one back; nullptr brings the real one
// back. Not owning.
EditorDesktop* installEditorDesktop(EditorDesktop* replacement);

// The editor's name, as its windows and message boxes are captioned.
QString editorTitle();
