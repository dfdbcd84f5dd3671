#pragma once

#include "desktop/Desktop.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// A desktop that answers dialogs and questions from scripts and records every dialog, question
// and message box with its kind, caption and text. An answer that no script holds is a cancel
// (or "no").
class FakeDesktop : public Desktop {
public:
    enum class Kind {
        File,
        OpenBase,
        SaveBase,
        Image,
        Table,
        Export,
        Color,
        Text,
        Number,
        Unsaved,
        YesNo,
        Failure,
        Warning,
        Message,
        Report
    };
    // A file dialog's text is its folder or suggested path, a colour's the initial one, a
    // report's its title and text on lines of their own.
    struct Asked {
        Kind kind;
        QString caption;
        QString text;
    };
    // What the game's open dialog was set to.
    struct DialogCall {
        QString folder;
        QString description;
        QString pattern;
    };

    // Installs itself in place of the desktop in use, and puts that one back when it goes.
    FakeDesktop();
    ~FakeDesktop() override;

    // The game's design screen, on which its worked numbers hold.
    static constexpr QRect DesignArea{0, 0, 1280, 1040};

    QRect area = DesignArea;
    QString folder; // the program's folder, ending with '/'
    // Answers for the next dialogs of each kind, first first; nullopt is a cancel.
    QList<std::optional<QString>> files;
    QList<std::optional<QColor>> colors;
    QList<std::optional<QString>> texts;
    QList<std::optional<int>> numbers;
    QList<UnsavedChoice> unsavedChoices;
    QList<bool> yesNo;
    QList<Asked> asked;
    QList<DialogCall> dialogCalls;
    // Runs while a message box is open, before it is closed.
    std::function<void(const Asked&)> whileShown;

    QStringList textsOf(Kind kind) const;
    int count(Kind kind) const;
    // The message boxes alone (failures, warnings, messages, reports), in order.
    QList<Asked> shown() const;
    QStringList failures() const { return textsOf(Kind::Failure); }
    QStringList messages() const { return textsOf(Kind::Message); }

    QRect workArea() override { return area; }
    QString programDir() override { return folder; }
    // Recorded, whileShown running while each is open.
    void showFailure(const QString& caption, const QString& text) override;
    void showWarning(const QString& caption, const QString& text) override;
    void showMessage(const QString& caption, const QString& text) override;
    void showReport(const QString& title, const QString& text) override;
    // Answered from texts and numbers; the question is recorded.
    std::optional<QString> askText(const QString& caption, const QString& question,
                                   const QString& initial) override;
    std::optional<int> askNumber(const QString& caption, const QString& question, int initial,
                                 int minimum, int maximum) override;
    // Answered from colors; records the initial colour's name.
    std::optional<QColor> chooseColor(const QColor& initial) override;
    // Answered from yesNo and unsavedChoices; the question is recorded.
    bool askYesNo(const QString& caption, const QString& question) override;
    UnsavedChoice askUnsaved(const QString& caption, const QString& question) override;
    // Answered from files, recording the folder: the dialogs that open a file. The game's open
    // dialog also adds to dialogCalls.
    std::optional<QString> chooseBaseToOpen(const QString& folder) override;
    std::optional<QString> chooseImage(const QString& folder) override;
    std::optional<QString> chooseTable(const QString& folder) override;
    std::optional<QString> chooseFile(const QString& folder, const QString& description,
                                      const QString& pattern) override;
    // Answered from files, recording the suggested path: the dialogs that save. The base's save
    // dialog is never made; an export's title is recorded as its caption.
    std::optional<QString> chooseBaseToSave(const QString& suggestedPath,
                                            const SaveDialogMaker& makeDialog) override;
    std::optional<QString> chooseExportFile(const QString& title, const QString& suggestedPath,
                                            const QString& filter) override;

private:
    std::optional<QString> file(Kind kind, const QString& caption, const QString& text);
    void show(Kind kind, const QString& caption, const QString& text);

    Desktop* previous_;
};
