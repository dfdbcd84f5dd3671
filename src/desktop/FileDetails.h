#pragma once

#include <QIdentityProxyModel>

// The detail columns of Qt's own file dialog in words that Qt's Russian catalogue has, whatever
// the locale: Qt names a folder's kind and a size's unit with words its catalogue lacks ("Folder",
// "KiB"). A size is counted in units of 1024 bytes with the locale's own unit names, a kind in the
// dialog's words ("Папка", "Файл txt"), a date in Russian. Sorting stays the file system model's.
class FileDetails : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};
