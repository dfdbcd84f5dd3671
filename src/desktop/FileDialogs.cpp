/*
 * Sets up a file dialog for the platform, runs it and returns the first selected path.
 */
#include "desktop/FileDialogs.h"

#include "desktop/FileDetails.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

std::optional<QString> runFileDialog(QFileDialog& dialog) {
#ifndef Q_OS_WIN
    // Must come first: the proxy and the column widths below only affect Qt's own widgets, not a
    // native dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    // The dialog does not take ownership of a proxy model, so it is made the parent to free it.
    dialog.setProxyModel(new FileDetails(&dialog));
    if (auto* list = dialog.findChild<QTreeView*>()) {
        // Applies to every column; the next line then lets the name column take the remaining
        // width.
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
#endif
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
