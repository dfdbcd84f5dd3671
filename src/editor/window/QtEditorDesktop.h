/*
 * Declares the desktop implementation that puts each question to the user in a modal dialog and
 * returns the answer. It keeps no state between calls, so one instance can serve the whole editor.
 * Questions answered with an optional give nullopt when the user cancels.
 */
#pragma once

#include "editor/desktop/EditorDesktop.h"

// The editor's desktop on Qt's own dialogs and message boxes, parented to the active window.
class QtEditorDesktop : public EditorDesktop {
public:
    // The primary screen's area without taskbars and docks, in Qt's device-independent pixels.
    QRect workArea() override;
    std::optional<QString> chooseBaseToOpen(const QString& folder) override;
    std::optional<QString> chooseBaseToSave(const QString& suggestedPath) override;
    std::optional<QString> chooseImage(const QString& folder) override;
    std::optional<QString> chooseTable(const QString& folder) override;
    std::optional<QString> chooseExportFile(const QString& title, const QString& suggestedPath,
                                            const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QString> askText(const QString& question, const QString& initial) override;
    std::optional<int> askNumber(const QString& question, int initial, int minimum,
                                 int maximum) override;
    // Cancelling is one of the choices here, so no optional is needed.
    UnsavedChoice askUnsaved(const QString& question) override;
    bool askYesNo(const QString& question) override;
    void showFailure(const QString& text) override;
    void showWarning(const QString& text) override;
    void showReport(const QString& title, const QString& text) override;
};
