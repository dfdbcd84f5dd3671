#pragma once

#include <QString>

// True when path names an existing file that is not a folder.
bool isExistingFile(const QString& path);

// The path of a file that a question base names, relative to folder (which ends with a
// separator). Bases are often written on Windows, so when folder + name does not exist the name
// is also tried with "\" read as "/", and then with each path component matched in its folder
// regardless of letter case. Gives the first reading that exists, or folder + name as named.
QString lookUpNamedFile(const QString& folder, const QString& name);
