#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file operations of a save, each checked to the end. A failure is a WriteError that names
// the file and gives the reason in the user's words, never the system's English text.

// The user's words for the reason (an errno) that a file operation of a save failed.
QString fileFailureReason(int error);

// Writes bytes under a temporary name in path's folder, flushes them to the disk and only then
// gives them path's name, replacing a file of that name. After a failure neither the temporary
// name nor path holds anything of the write. The folder's own entry is synced by syncFolder,
// once for all the files that go into it.
void writeFileDurably(const QString& path, const QByteArray& bytes);

// True for a name that writeFileDurably gives a file while it is being written, in the form
// ".NAME.part-XXXXXX": such a file is what a write cut short left behind.
bool isUnfinishedWrite(const QString& fileName);

// The same, for a write that was to end as finalName.
bool isUnfinishedWriteOf(const QString& fileName, const QString& finalName);

// Flushes the folder's entries, so that the names given by writeFileDurably survive a power cut.
void syncFolder(const QString& path);

// Makes the folder and whatever of its path is missing; appends each folder it made to `made`,
// outermost first, so that a failed save can take them away again.
void makeFolders(const QString& path, QStringList& made);

// Removes a file; a file that is already gone is no failure.
void removeFile(const QString& path);

// Removes a folder that is empty; one that still holds anything, or is gone, stays as it is.
void removeFolderIfEmpty(const QString& path);
