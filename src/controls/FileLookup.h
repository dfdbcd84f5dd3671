#pragma once

#include <QHash>
#include <QString>

// True when path names an existing file that is not a folder.
bool isExistingFile(const QString& path);

// Finds the files that a question base names, relative to folder (which ends with a separator).
// Bases are often written on Windows, so when folder + name does not exist the name is also tried
// with "\" read as "/", and then with each path component matched in its folder regardless of
// letter case. Each folder is listed once for all the names looked up in it, so a lookup serves
// one load of a base: a file added later is seen by the next.
class NamedFileLookup {
public:
    explicit NamedFileLookup(QString folder);

    // The first reading of name that exists, or folder + name as named.
    QString find(const QString& name);

private:
    QString matchIgnoringCase(const QString& relative);
    // The entry of folder whose name folds to the same case as component, or an empty string.
    QString entryMatching(const QString& folder, const QString& component);

    QString folder_;
    // Folder -> case-folded entry name -> the entry that comes first in the folder's listing.
    QHash<QString, QHash<QString, QString>> listings_;
};

// One lookup with a lookup of its own.
QString lookUpNamedFile(const QString& folder, const QString& name);
