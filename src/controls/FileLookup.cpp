#include "controls/FileLookup.h"

#include <QDir>
#include <QFileInfo>

#include <climits>

namespace {

// No system call takes a longer path, so such a name needs no look at the disk: it names
// nothing, and the copies and conversions of a look would cost time in proportion to it.
bool tooLongToExist(const QString& path) {
    return path.size() >= PATH_MAX;
}

bool exists(const QString& path) {
    return !tooLongToExist(path) && QFileInfo::exists(path);
}

} // namespace

bool isExistingFile(const QString& path) {
    if (tooLongToExist(path))
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

NamedFileLookup::NamedFileLookup(QString folder) : folder_(std::move(folder)) {}

QString NamedFileLookup::find(const QString& name) {
    const QString named = folder_ + name;
    if (tooLongToExist(named) || exists(named))
        return named;
    const QString slashed = QString(name).replace(u'\\', u'/');
    if (slashed != name && exists(folder_ + slashed))
        return folder_ + slashed;
    const QString matched = matchIgnoringCase(slashed);
    return matched.isEmpty() ? named : matched;
}

// Follows the components of relative one by one from the folder, taking in each folder the entry
// whose name matches regardless of case when the exact one is missing.
QString NamedFileLookup::matchIgnoringCase(const QString& relative) {
    QString current = folder_;
    const QStringList components = relative.split(u'/');
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString& component = components[i];
        const bool last = i + 1 == components.size();
        QString next = current + component;
        if (!component.isEmpty() && !exists(next)) {
            const QString entry = entryMatching(current, component);
            if (entry.isEmpty())
                return QString();
            next = current + entry;
        }
        current = last ? next : next + u'/';
    }
    return current;
}

QString NamedFileLookup::entryMatching(const QString& folder, const QString& component) {
    auto listing = listings_.find(folder);
    if (listing == listings_.end()) {
        const QDir directory(folder.isEmpty() ? QStringLiteral(".") : folder);
        QHash<QString, QString> byFoldedName;
        for (const QString& entry : directory.entryList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot))
            if (const QString folded = entry.toCaseFolded(); !byFoldedName.contains(folded))
                byFoldedName.insert(folded, entry);
        listing = listings_.insert(folder, byFoldedName);
    }
    return listing->value(component.toCaseFolded());
}

QString lookUpNamedFile(const QString& folder, const QString& name) {
    return NamedFileLookup(folder).find(name);
}
