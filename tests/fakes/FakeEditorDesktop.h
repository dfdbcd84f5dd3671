#pragma once

#include "editor/desktop/EditorDesktop.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// An editor desktop that answers from scripts and records every question and message. An answer
// that no script holds is a cancel (or "no").
class FakeEditorDesktop : public EditorDesktop {
public:
    enum class Kind {
        OpenBase,
        SaveBase,
        Image,
        Table,
        Color,
        Text,
        Number,
        Unsaved,
        YesNo,
        Failure,
        Warning,
        Report,
        Export
    };
    struct Asked {
        Kind kind;
        QString text;
    };

    // Installs itself in place of the desktop in use, and puts that one back when it goes.
    FakeEditorDesktop();
    ~FakeEditorDesktop() override;

    // The game's design screen, on which its worked numbers hold.
    static constexpr QRect DesignArea{0, 0, 1280, 1040};

    QRect area = DesignArea;
    // Answers for the next dialogs of each kind, first first; nullopt is a cancel.
    QList<std::optional<QString>> files;
    QList<std::optional<QColor>> colors;
    QList<std::optional<QString>> texts;
    QList<std::optional<int>> numbers;
    QList<UnsavedChoice> unsavedChoices;
    QList<bool> yesNo;
    QList<Asked> asked;

    QStringList textsOf(Kind kind) const;
    int count(Kind kind) const;

    QRect workArea() override { return area; }
    std::optional<QString> chooseBaseToOpen(const QString& folder) override;
    std::optional<QString> chooseBaseToSave(const QString& suggestedPath) override;
    std::optional<QString> chooseImage(const QString& folder) override;
    std::optional<QString> chooseTable(const QString& folder) override;
    // Records the suggested path.
    std::optional<QString> chooseExportFile(const QString& title, const QString& suggestedPath,
                                            const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QString> askText(const QString& question, const QString& initial) override;
    std::optional<int> askNumber(const QString& question, int initial, int minimum,
                                 int maximum) override;
    UnsavedChoice askUnsaved(const QString& question) override;
    bool askYesNo(const QString& question) override;
    void showFailure(const QString& text) override;
    void showWarning(const QString& text) override;
    void showReport(const QString& title, const QString& text) override;

private:
    std::optional<QString> file(Kind kind, const QString& text);

    EditorDesktop* previous_;
};
