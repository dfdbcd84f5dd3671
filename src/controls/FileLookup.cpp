#include "controls/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Follows the components of relative one by one from folder, taking in each folder the entry
// whose name matches regardless of case when the exact one is missing.
QString matchIgnoringCase(const QString& folder, const QString& relative) {
    QString current = folder;
    const QStringList components = relative.split(u'/');
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString& component = components[i];
        const bool last = i + 1 == components.size();
        QString next = current + component;
        if (!component.isEmpty() && !QFileInfo::exists(next)) {
            const QDir directory(current.isEmpty() ? QStringLiteral(".") : current);
            const QStringList entries =
                directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
                return entry.compare(component, Qt::CaseInsensitive) == 0;
            });
            if (match == entries.end())
                return QString();
            next = current + *match;
        }
        current = last ? next : next + u'/';
    }
    return current;
}

} // namespace

bool isExistingFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString lookUpNamedFile(const QString& folder, const QString& name) {
    const QString named = folder + name;
    if (QFileInfo::exists(named))
        return named;
    const QString slashed = QString(name).replace(u'\\', u'/');
    if (slashed != name && QFileInfo::exists(folder + slashed))
        return folder + slashed;
    const QString matched = matchIgnoringCase(folder, slashed);
    return matched.isEmpty() ? named : matched;
}
