#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Writes every file through writeFileDurably, several at a time, since each waits for the disk
// to hold it before it takes its name. Appends to `placed` each path that took its name, also
// when a write fails, so that a failed save can take them away; the first failure is thrown once
// all writes have stopped.
void writeFiles(const QList<std::pair<QString, QByteArray>>& files, QStringList& placed);
