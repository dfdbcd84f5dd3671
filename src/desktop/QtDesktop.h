#pragma once

#include "desktop/Desktop.h"

#include <QMessageBox>

// The desktop on Qt's own dialogs and message boxes. The game's file dialog and boxes stand on
// their own, centred on the screen at Qt's own width; the editor's dialogs stand over the active
// window, and so do its boxes, made wide enough for their lines and with buttons in Russian.
class QtDesktop : public Desktop {
public:
    // How message boxes stand: the program chooses, since the same failure box serves both.
    enum class Boxes { OnTheirOwn, OverTheWindow };

    explicit QtDesktop(Boxes boxes = Boxes::OnTheirOwn) : boxes_(boxes) {}

    QRect workArea() override;
    QString programDir() override;
    std::optional<QString> chooseFile(const QString& folder, const QString& description,
                                      const QString& pattern) override;
    std::optional<QString> chooseBaseToOpen(const QString& folder) override;
    std::optional<QString> chooseBaseToSave(const QString& suggestedPath,
                                            const SaveDialogMaker& makeDialog) override;
    std::optional<QString> chooseImage(const QString& folder) override;
    std::optional<QString> chooseTable(const QString& folder) override;
    std::optional<QString> chooseExportFile(const QString& title, const QString& suggestedPath,
                                            const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QString> askText(const QString& caption, const QString& question,
                                   const QString& initial) override;
    std::optional<int> askNumber(const QString& caption, const QString& question, int initial,
                                 int minimum, int maximum) override;
    UnsavedChoice askUnsaved(const QString& caption, const QString& question) override;
    bool askYesNo(const QString& caption, const QString& question) override;
    void showFailure(const QString& caption, const QString& text) override;
    void showWarning(const QString& caption, const QString& text) override;
    void showMessage(const QString& caption, const QString& text) override;
    void showReport(const QString& title, const QString& text) override;

private:
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& caption,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton preferred) const;

    Boxes boxes_;
};
