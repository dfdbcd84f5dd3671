/*
 * Rewrites the text of the size, kind and date columns as a proxy over a QFileSystemModel. Names,
 * other roles and other source models pass through unchanged.
 */
#include "desktop/FileDetails.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// The order follows QFileSystemModel's columns, since the values are compared with its column
// numbers.
enum Column { Name, Size, Kind, Modified };

QString dialogWord(const char* text) {
    // The context must be QFileDialog, under which Qt's catalogue files these words.
    return QCoreApplication::translate("QFileDialog", text);
}

QString kindOf(const QFileInfo& file) {
    // A root is a folder too, so it has to be tested first.
    if (file.isRoot())
        return dialogWord("Drive");
    if (file.isDir())
        return dialogWord("Folder");
    const QString suffix = file.suffix();
    return suffix.isEmpty() ? dialogWord("File") : dialogWord("%1 File").arg(suffix);
}

} // namespace

QVariant FileDetails::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    // The index belongs to this proxy; the source model only understands its own, hence the
    // mapping.
    const QFileInfo file = files->fileInfo(mapToSource(index));
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    switch (index.column()) {
    case Size:
        // A folder shows no size. A file of 1536 bytes shows 1,5 of the 1024-byte unit.
        return file.isDir()
                   ? QString()
                   : russian.formattedDataSize(file.size(), 1, QLocale::DataSizeTraditionalFormat);
    case Kind:
        return kindOf(file);
    case Modified:
        return russian.toString(file.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
