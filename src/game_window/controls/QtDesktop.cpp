#include "game_window/controls/QtDesktop.h"

#include "desktop/FileDetails.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>

namespace {

Desktop* installed = nullptr;

// Qt's own dialog rather than the desktop's, so that it speaks Russian from Qt's catalogue
// whatever the locale, with every column wide enough for its values from the start.
void showDetailsInRussian(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new FileDetails(&dialog));
    if (auto* list = dialog.findChild<QTreeView*>()) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

} // namespace

Desktop& desktop() {
    static QtDesktop real;
    return installed ? *installed : real;
}

void installDesktop(Desktop* replacement) {
    installed = replacement;
}

QRect QtDesktop::workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

std::optional<QString> QtDesktop::chooseFile(const QString& folder, const QString& description,
                                             const QString& pattern) {
    // No title and no default extension; a typed name need not exist.
    QFileDialog dialog(nullptr, QString(), folder,
                       QStringLiteral("%1 (%2)").arg(description, pattern));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    showDetailsInRussian(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void QtDesktop::showFailure(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

void QtDesktop::showMessage(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

QString QtDesktop::programDir() {
    return QCoreApplication::applicationDirPath() + u'/';
}
