/*
 * Puts the editor's questions and messages to the user through modal Qt dialogs, and hands out the
 * desktop object that the editor asks. editorDesktop returns the installed replacement if there is
 * one and otherwise a single built-in instance. File choices all end in runFileDialog, which sets
 * the dialog up and turns its result into an optional path, while message boxes all go through
 * ask. Each dialog blocks its caller until the user answers, and a dismissed chooser or input
 * comes back as nullopt.
 */
#include "editor/window/QtEditorDesktop.h"

#include "desktop/FileDetails.h"
#include "editor/files/SaveBaseDialog.h"
#include "editor/window/EditorDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace {

// Null means the built-in desktop is in use. The pointer doesn't own its target, so a replacement
// must stay alive for as long as it is installed.
EditorDesktop* installed = nullptr;

// Looked up for each dialog, so one opened from another dialog is parented to that dialog. With no
// active window this is null and the new dialog has no parent.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

const QString BaseFilter = QStringLiteral("База вопросов (*.txt);;Все файлы (*)");

QString imageFilter() {
    QStringList patterns;
    // Built from the formats Qt can read at run time, image plugins included: png and jpg become
    // "*.png *.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Картинки (%1);;Все файлы (*)").arg(patterns.join(u' '));
}

// Qt's own dialog rather than the desktop's, so that it speaks Russian from Qt's catalogue
// whatever the locale, with every column wide enough for its values from the start. Replacing a
// base is asked by the save itself, which knows whether the file is a base.
std::optional<QString> runFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode) {
    dialog.setAcceptMode(mode);
    // Saving must accept a name that doesn't exist yet, which ExistingFile would refuse.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The proxy model and the search for a QTreeView below work on the widgets of Qt's own dialog;
    // a native one has none to offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new FileDetails(&dialog));
    if (auto* list = dialog.findChild<QTreeView*>()) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the line above, which sets the mode for every column and would otherwise
        // undo the stretch of the first.
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> chooseFile(QFileDialog::AcceptMode mode, const QString& title,
                                  const QString& path, const QString& filter) {
    // The starting path may be a folder, as the callers that open files pass, or a folder with a
    // file name in it.
    QFileDialog dialog(dialogParent(), title, path, filter);
    return runFileDialog(dialog, mode);
}

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton preferred) {
    return QMessageBox::StandardButton(
        messageBox(icon, text, buttons, preferred, dialogParent())->exec());
}

} // namespace

EditorDesktop& editorDesktop() {
    // Built on the first call and kept until the program ends. The replacement is looked up on
    // each call, so installing one takes effect from the next call on.
    static QtEditorDesktop real;
    return installed ? *installed : real;
}

EditorDesktop* installEditorDesktop(EditorDesktop* replacement) {
    // Returns what was installed before, so that a caller can put it back later; passing null
    // returns to the built-in desktop.
    return std::exchange(installed, replacement);
}

QString editorTitle() {
    return QStringLiteral("Редактор базы Зорвандел");
}

QRect QtEditorDesktop::workArea() {
    // Without a screen the result is an empty rectangle, which callers have to expect.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

std::optional<QString> QtEditorDesktop::chooseBaseToOpen(const QString& folder) {
    return chooseFile(QFileDialog::AcceptOpen, QStringLiteral("Открыть базу"), folder, BaseFilter);
}

std::optional<QString> QtEditorDesktop::chooseBaseToSave(const QString& suggestedPath) {
    // Saving a base uses its own dialog class but shares the set-up and result handling of the
    // other file dialogs.
    SaveBaseDialog dialog(dialogParent(), suggestedPath, BaseFilter);
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

std::optional<QString> QtEditorDesktop::chooseImage(const QString& folder) {
    return chooseFile(QFileDialog::AcceptOpen, QStringLiteral("Картинка"), folder, imageFilter());
}

std::optional<QString> QtEditorDesktop::chooseTable(const QString& folder) {
    return chooseFile(
        QFileDialog::AcceptOpen, QStringLiteral("Импорт из таблицы"), folder,
        QStringLiteral("Таблицы XLSX, ODS и CSV (*.xlsx *.ods *.csv *.txt);;Все файлы (*)"));
}

std::optional<QString> QtEditorDesktop::chooseExportFile(const QString& title,
                                                         const QString& suggestedPath,
                                                         const QString& filter) {
    QFileDialog dialog(dialogParent(), title, suggestedPath, filter);
    // A name typed without an extension gets the suggested one: with "report.csv" suggested,
    // "totals" comes back as "totals.csv". An extension the user types is kept.
    dialog.setDefaultSuffix(QFileInfo(suggestedPath).suffix());
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

std::optional<QColor> QtEditorDesktop::chooseColor(const QColor& initial) {
    const QColor color =
        QColorDialog::getColor(initial, dialogParent(), QStringLiteral("Цвет текста"));
    // Qt reports a cancelled colour dialog as an invalid colour, which becomes nullopt here.
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

std::optional<QString> QtEditorDesktop::askText(const QString& question, const QString& initial) {
    const std::unique_ptr<QInputDialog> dialog = textDialog(question, initial, dialogParent());
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted empty text is returned as an empty string, so callers can tell it from a cancel.
    return dialog->textValue();
}

std::optional<int> QtEditorDesktop::askNumber(const QString& question, int initial, int minimum,
                                              int maximum) {
    const std::unique_ptr<QInputDialog> dialog =
        numberDialog(question, initial, minimum, maximum, dialogParent());
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->intValue();
}

EditorDesktop::UnsavedChoice QtEditorDesktop::askUnsaved(const QString& question) {
    switch (ask(QMessageBox::Warning, question,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Save)) {
    case QMessageBox::Save:
        return UnsavedChoice::Save;
    case QMessageBox::Discard:
        return UnsavedChoice::Discard;
    // Closing the box or pressing Escape counts as Cancel, so unsaved work is discarded only on an
    // explicit choice.
    default:
        return UnsavedChoice::Cancel;
    }
}

bool QtEditorDesktop::askYesNo(const QString& question) {
    // Yes is the preselected button, but dismissing the box without choosing it gives false.
    return ask(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

void QtEditorDesktop::showFailure(const QString& text) {
    ask(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtEditorDesktop::showWarning(const QString& text) {
    ask(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtEditorDesktop::showReport(const QString& title, const QString& text) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    auto* report = new QPlainTextEdit(text, &dialog);
    report->setReadOnly(true);
    // Wrapping would break long rows and with them the columns; long lines scroll sideways
    // instead.
    report->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The report's grid lines up in columns.
    report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button has the reject role and only emits rejected; this connection is what makes
    // it end the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(report);
    layout->addWidget(buttons);
    dialog.resize(800, 600);
    dialog.exec();
}
