#pragma once

#include <QSet>
#include <QString>

// The files a base file names, as the game finds them, with the picture the game would look for
// beside each question: absolute, clean paths. A base that stops the game's loader part-way names
// what comes before that line, since those may be files of a base all the same.
QSet<QString> filesNamedBy(const QString& baseFile);

// The files named by every base in folder but exceptBaseFile: each ".txt" file there that the
// game's loader reads as a base, however far. A save leaves all of them alone.
QSet<QString> filesNamedByOtherBases(const QString& folder, const QString& exceptBaseFile);

// The path as the sets above hold it.
QString namedFilePath(const QString& path);
