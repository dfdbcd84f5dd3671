#include "base_reading/io/FileLookup.h"

#include <QFileInfo>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// No system call takes a longer path, so such a name needs no look at the disk: it names
// nothing, and the copies and conversions of a look would cost time in proportion to it.
bool tooLongToExist(const QString& path) {
    return path.size() >= PATH_MAX;
}

bool exists(const QString& path) {
    return !tooLongToExist(path) && QFileInfo::exists(path);
}

bool isFileOnDisk(const QString& path) {
    if (tooLongToExist(path))
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// Windows opens "q1.rtf " and "q1.rtf." as "q1.rtf"; a component of nothing but spaces and full
// stops comes out empty and names no entry.
QString withoutTrailingBlanks(const QString& component) {
    qsizetype length = component.size();
    while (length > 0 && (component[length - 1] == u' ' || component[length - 1] == u'.'))
        --length;
    return component.first(length);
}

} // namespace

NamedFileLookup::NamedFileLookup(QString folder) : folder_(std::move(folder)) {}

// A name that the folder's listing can answer for: one component, neither "." nor "..", which the
// listing leaves out.
bool NamedFileLookup::isPlainEntryName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\');
}

const NamedFileLookup::Listing& NamedFileLookup::listingOf(const QString& folder) {
    auto listing = listings_.find(folder);
    if (listing != listings_.end())
        return *listing;
    Listing made;
    // Read straight from the directory: a listing of QFileInfo objects, sorted, costs more than
    // all the lookups of a large base together.
    for (const SystemFile::FolderEntry& entry :
         SystemFile::listFolder(folder.isEmpty() ? u"."_s : folder)) {
        made.entries.insert(entry.name, entry.kind);
        // Names that differ only in case go in the order of a listing sorted by name.
        const QString folded = entry.name.toCaseFolded();
        const auto known = made.byFoldedName.constFind(folded);
        if (known == made.byFoldedName.cend() || entry.name.compare(*known) < 0)
            made.byFoldedName.insert(folded, entry.name);
    }
    return *listings_.insert(folder, made);
}

QString NamedFileLookup::find(const QString& name) {
    const QString named = folder_ + name;
    if (tooLongToExist(named))
        return named;
    if (isPlainEntryName(name)) {
        // The listing holds every entry, a dangling link included, which the steps below would
        // find as its own case-insensitive match.
        const Listing& listing = listingOf(folder_);
        if (listing.entries.contains(name))
            return named;
        const QString match = listedLikeWindows(listing, name);
        return match.isEmpty() ? named : folder_ + match;
    }
    if (exists(named))
        return named;
    const QString slashed = QString(name).replace(u'\\', u'/');
    if (slashed != name && exists(folder_ + slashed))
        return folder_ + slashed;
    const QString matched = matchLikeWindows(slashed);
    return matched.isEmpty() ? named : matched;
}

// The entry of the listing that Windows would open for component, which is not there as named:
// the same name in another letter case, else the name without its trailing spaces and full
// stops, exactly or in another case. Empty when there is none.
QString NamedFileLookup::listedLikeWindows(const Listing& listing, const QString& component) {
    const QString sameFolded = listing.byFoldedName.value(component.toCaseFolded());
    if (!sameFolded.isEmpty())
        return sameFolded;
    const QString trimmed = withoutTrailingBlanks(component);
    if (trimmed.isEmpty() || trimmed == component)
        return QString();
    if (listing.entries.contains(trimmed))
        return trimmed;
    return listing.byFoldedName.value(trimmed.toCaseFolded());
}

bool NamedFileLookup::isExistingFile(const QString& path) {
    if (path.startsWith(folder_)) {
        const QString name = path.sliced(folder_.size());
        if (isPlainEntryName(name)) {
            const Listing& listing = listingOf(folder_);
            const auto entry = listing.entries.constFind(name);
            if (entry == listing.entries.cend())
                return false;
            if (*entry != Kind::Unknown)
                return *entry == Kind::File;
        }
    }
    return isFileOnDisk(path);
}

// Follows the components of relative one by one from the folder, taking in each folder the entry
// that Windows would open when the exact one is missing.
QString NamedFileLookup::matchLikeWindows(const QString& relative) {
    QString current = folder_;
    const QStringList components = relative.split(u'/');
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString& component = components[i];
        const bool last = i + 1 == components.size();
        QString next = current + component;
        if (!component.isEmpty() && !exists(next)) {
            const QString entry = listedLikeWindows(listingOf(current), component);
            if (entry.isEmpty())
                return QString();
            next = current + entry;
        }
        current = last ? next : next + u'/';
    }
    return current;
}
