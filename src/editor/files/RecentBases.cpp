/*
 * Keeps the list under one settings key and reads it afresh on each call, so no copy in memory can
 * go out of date.
 */
#include "editor/files/RecentBases.h"

#include <QSettings>

namespace {

const QString Key = QStringLiteral("recentBases");

} // namespace

QStringList RecentBases::list() const {
    return QSettings().value(Key).toStringList();
}

void RecentBases::add(const QString& path) {
    QStringList paths = list();
    paths.removeAll(path);
    paths.prepend(path);
    // With ten paths stored, a new one pushes out the last; a path already listed just moves to
    // the front.
    QSettings().setValue(Key, paths.mid(0, Kept));
}

void RecentBases::remove(const QString& path) {
    QStringList paths = list();
    paths.removeAll(path);
    QSettings().setValue(Key, paths);
}
