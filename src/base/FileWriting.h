#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Writes the file whole or not at all, through QSaveFile: an interrupted write leaves what was
// there before. Fails with a WriteError naming the file and the reason.
void writeWhole(const QString& path, const QByteArray& bytes);

// The same for many files, each skipped when it already holds the same bytes. The files are
// written side by side, since each waits for the disk to hold it before it takes its name; the
// first failure is reported once all writes have stopped.
void writeAllUnlessSame(const QList<std::pair<QString, QByteArray>>& files);
