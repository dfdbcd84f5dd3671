/*
 * Rewrites a path for display on Windows, where an empty one stays empty; elsewhere returns it
 * unchanged.
 */
#include "base_reading/io/ShownPath.h"

#include <QDir>
#include <QFileInfo>

QString shownPath(const QString& path) {
#ifdef Q_OS_WIN
    if (path.isEmpty())
        return path;
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
#else
    return path;
#endif
}
