/*
 * Implements the desktop with Qt's modal dialogs, each call blocking until the user answers. File
 * choices pass through runFileDialog, most of them by way of a helper that sets the editor's
 * modes; text and number questions use the fitted input dialogs. Message boxes all go through ask,
 * which picks their look by boxes_. A cancelled choice comes back as an empty optional.
 */
#include "desktop/QtDesktop.h"

#include "desktop/FileDialogs.h"
#include "desktop/FittedDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

// Two filters parted by ";;"; the first is the one selected at the start.
const QString BaseFilter = QStringLiteral("База вопросов (*.txt);;Все файлы (*)");

// Built from the formats Qt can read here, so image plugins widen it: bmp and png would give
// "*.bmp *.png" inside the brackets.
QString imageFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Картинки (%1);;Все файлы (*)").arg(patterns.join(u' '));
}

// The editor's files to open exist; a file it saves to is never asked about here, since the save
// itself asks about replacing a base, knowing whether the file is one.
std::optional<QString> runEditorFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode) {
    dialog.setAcceptMode(mode);
    // ExistingFile makes the dialog refuse a name that is not there, while a save must accept a
    // new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog);
}

std::optional<QString> chooseFileToOpen(const QString& title, const QString& folder,
                                        const QString& filter) {
    QFileDialog dialog(dialogParent(), title, folder, filter);
    return runEditorFileDialog(dialog, QFileDialog::AcceptOpen);
}

// Runs the dialog and leaves it alive, so that the caller can still read the value entered.
template <typename Dialog> bool accepted(const std::unique_ptr<Dialog>& dialog) {
    return dialog->exec() == QDialog::Accepted;
}

} // namespace

QRect QtDesktop::workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the result is an empty rectangle, which callers have to expect.
    return screen ? screen->availableGeometry() : QRect();
}

QString QtDesktop::programDir() {
    // applicationDirPath gives no trailing separator, so it is added here to keep the promise of
    // programDir.
    return QCoreApplication::applicationDirPath() + u'/';
}

// Goes straight to runFileDialog, past the editor's helper, whose open mode would insist on an
// existing file. A description "Text" with the pattern "*.txt" makes the filter "Text (*.txt)".
std::optional<QString> QtDesktop::chooseFile(const QString& folder, const QString& description,
                                             const QString& pattern) {
    // No title and no default extension; a typed name need not exist.
    QFileDialog dialog(nullptr, QString(), folder,
                       QStringLiteral("%1 (%2)").arg(description, pattern));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog);
}

std::optional<QString> QtDesktop::chooseBaseToOpen(const QString& folder) {
    return chooseFileToOpen(QStringLiteral("Открыть базу"), folder, BaseFilter);
}

std::optional<QString> QtDesktop::chooseBaseToSave(const QString& suggestedPath,
                                                   const SaveDialogMaker& makeDialog) {
    // The maker hands over ownership, and the dialog lives until its run has returned. The accept
    // and file modes are set afterwards, so whatever the maker chose for them is overridden.
    const std::unique_ptr<QFileDialog> dialog =
        makeDialog(dialogParent(), suggestedPath, BaseFilter);
    return runEditorFileDialog(*dialog, QFileDialog::AcceptSave);
}

std::optional<QString> QtDesktop::chooseImage(const QString& folder) {
    return chooseFileToOpen(QStringLiteral("Картинка"), folder, imageFilter());
}

std::optional<QString> QtDesktop::chooseTable(const QString& folder) {
    return chooseFileToOpen(
        QStringLiteral("Импорт из таблицы"), folder,
        QStringLiteral("Таблицы XLSX, ODS и CSV (*.xlsx *.ods *.csv *.txt);;Все файлы (*)"));
}

std::optional<QString> QtDesktop::chooseExportFile(const QString& title,
                                                   const QString& suggestedPath,
                                                   const QString& filter) {
    QFileDialog dialog(dialogParent(), title, suggestedPath, filter);
    // The suffix is what follows the last dot: with "results.csv" suggested, a typed "totals"
    // becomes "totals.csv". A name typed with an ending keeps it.
    dialog.setDefaultSuffix(QFileInfo(suggestedPath).suffix());
    return runEditorFileDialog(dialog, QFileDialog::AcceptSave);
}

std::optional<QColor> QtDesktop::chooseColor(const QColor& initial) {
    const QColor color =
        QColorDialog::getColor(initial, dialogParent(), QStringLiteral("Цвет текста"));
    // getColor reports a cancelled dialog as an invalid colour, which is turned into an empty
    // optional here.
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

std::optional<QString> QtDesktop::askText(const QString& caption, const QString& question,
                                          const QString& initial) {
    const std::unique_ptr<QInputDialog> dialog =
        textDialog(caption, question, initial, dialogParent());
    // An accepted but empty line is an empty string, distinct from the empty optional of a
    // cancelled dialog.
    return accepted(dialog) ? std::optional<QString>(dialog->textValue()) : std::nullopt;
}

std::optional<int> QtDesktop::askNumber(const QString& caption, const QString& question,
                                        int initial, int minimum, int maximum) {
    // The dialog itself holds the number to the range, so an accepted value needs no check here.
    const std::unique_ptr<QInputDialog> dialog =
        numberDialog(caption, question, initial, minimum, maximum, dialogParent());
    return accepted(dialog) ? std::optional<int>(dialog->intValue()) : std::nullopt;
}

Desktop::UnsavedChoice QtDesktop::askUnsaved(const QString& caption, const QString& question) {
    switch (ask(QMessageBox::Warning, caption, question,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Save)) {
    case QMessageBox::Save:
        return UnsavedChoice::Save;
    case QMessageBox::Discard:
        return UnsavedChoice::Discard;
    // Closing the box or pressing Escape counts as its Cancel button, so changes are never
    // discarded without an explicit choice.
    default:
        return UnsavedChoice::Cancel;
    }
}

// Enter answers yes by default where the fitted box is used; closing the box or pressing Escape
// counts as No, the only button with a refusing role.
bool QtDesktop::askYesNo(const QString& caption, const QString& question) {
    return ask(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

// With a single button there is nothing to decide, so the result of ask is dropped, as in the two
// methods below.
void QtDesktop::showFailure(const QString& caption, const QString& text) {
    ask(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDesktop::showWarning(const QString& caption, const QString& text) {
    ask(QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDesktop::showMessage(const QString& caption, const QString& text) {
    ask(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Shows the text in a read-only window that can be scrolled and copied from. The dialog is on the
// stack and owns the widgets made with new, so they go when it closes.
void QtDesktop::showReport(const QString& title, const QString& text) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    auto* report = new QPlainTextEdit(text, &dialog);
    report->setReadOnly(true);
    // Wrapped lines would break the columns that the fixed font lines up.
    report->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The report's grid lines up in columns.
    report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so the button box emits rejected; without this connection the
    // button would not end the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(report);
    layout->addWidget(buttons);
    dialog.resize(800, 600);
    dialog.exec();
}

// Shows one box and returns the button that ended it. The cast is sound because exec gives the
// StandardButton value when only standard buttons are used.
QMessageBox::StandardButton QtDesktop::ask(QMessageBox::Icon icon, const QString& caption,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton preferred) const {
    // In this mode the box is a plain one without a parent: preferred is not used, and neither the
    // Russian button captions nor the widened text of messageBox apply.
    if (boxes_ == Boxes::OnTheirOwn) {
        QMessageBox box(icon, caption, text, buttons);
        return QMessageBox::StandardButton(box.exec());
    }
    // The temporary pointer lives to the end of the full expression, so the box outlasts exec and
    // is freed right after it.
    return QMessageBox::StandardButton(
        messageBox(icon, caption, text, buttons, preferred, dialogParent())->exec());
}
