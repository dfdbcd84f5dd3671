#pragma once

#include "base_reading/io/SystemFile.h"

#include <QHash>
#include <QString>

// Finds the files that a question base names, relative to folder (which ends with a separator).
// Bases are often written on Windows, so when folder + name does not exist the name is also tried
// with "\" read as "/", and then component by component: each matched in its folder regardless
// of letter case, and failing that without the spaces and full stops at its end, which Windows
// ignores when it opens a file. Each folder is listed once and then answers for every name in it
// without asking the disk again, so a lookup serves one load of a base: a file added later is
// seen by the next.
class NamedFileLookup {
public:
    explicit NamedFileLookup(QString folder);

    // The first reading of name that exists, or folder + name as named.
    QString find(const QString& name);

    // True when path names an existing file that is not a folder, answered from the folder's
    // listing for a path found in it.
    bool isExistingFile(const QString& path);

private:
    using Kind = SystemFile::EntryKind;
    struct Listing {
        // What the folder's entries are, as far as the listing tells without asking further.
        QHash<QString, Kind> entries;
        // Case-folded name -> the entry that comes first in the folder's sorted listing.
        QHash<QString, QString> byFoldedName;
    };

    const Listing& listingOf(const QString& folder);
    QString matchLikeWindows(const QString& relative);
    static QString listedLikeWindows(const Listing& listing, const QString& component);
    static bool isPlainEntryName(const QString& name);

    QString folder_;
    QHash<QString, Listing> listings_;
};
