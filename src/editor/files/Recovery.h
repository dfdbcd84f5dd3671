#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class BaseModel;
class QLockFile;

// The unsaved work of one running editor, kept in a folder of its own under the editor's data
// folder, never beside the base: a copy of the base saved as any base is, and a note of where
// the base itself lives. The folder's lock tells a running editor from one that ended without
// closing, whose folder is then left over for the next start to offer back.
class RecoverySession {
public:
    // root: where every editor keeps its folder (the data folder's "recovery").
    explicit RecoverySession(const QString& root);
    // Unlocks the folder and leaves the copy in it: a crash leaves it the same way.
    ~RecoverySession();

    // Replaces the copy with the base as it stands. originalBase is where the user saves it,
    // empty for a base never saved. A failure throws and leaves the copy before it in force,
    // with nothing of the failed one left beside it.
    void write(const BaseModel& model, const QString& originalBase);
    // There is no unsaved work any more.
    void discard();
    // The editor closes cleanly: the folder goes.
    void end();

    QString folder() const { return folder_; }
    bool hasCopy() const;

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    int copies_ = 0;
};

// Work that an editor which ended without closing left behind.
struct LeftoverWork {
    QString folder;
    QString copyBase;     // the copy, a base like any other
    QString originalBase; // where its user saves it; empty for a base never saved
    QDateTime written;
    // Held while this editor decides about the work, so that no other takes it meanwhile.
    std::shared_ptr<QLockFile> claim;
};

// Every leftover under root that no running editor holds, newest first.
QList<LeftoverWork> findLeftoverWork(const QString& root);

// The work was restored or declined: its folder goes.
void removeLeftoverWork(const LeftoverWork& work);

// The editor's own recovery root in its data folder.
QString recoveryRoot();
