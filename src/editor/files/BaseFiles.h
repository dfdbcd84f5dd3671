#pragma once

#include "editor/files/BaseOpening.h"
#include "editor/files/RecentBases.h"
#include "question_base/model/BaseModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>

class EditedBase;
class QWidget;
class RecoverySession;

// The edited base's files: where it is saved, opening, saving and importing bases, the recent
// bases, and the recovery copy of unsaved work with its timer. Every question and message goes
// to the desktop; the window shows what it announces.
class BaseFiles : public QObject {
    Q_OBJECT
public:
    // window: the parent of the progress dialog of a long opening.
    BaseFiles(EditedBase& base, std::chrono::milliseconds recoveryInterval, QWidget* window);
    ~BaseFiles() override;

    // Offers back the work of an editor that ended without closing, and otherwise opens baseFile
    // when one is given.
    void start(const QString& baseFile);

    // Another base, a new one, after asking what to do with unsaved changes.
    void startNewBase();
    void chooseAndOpen();
    // False when the user cancelled or the base could not be opened (which the user is told).
    bool openBase(const QString& path);
    // One of the recent bases; one that is gone is forgotten, and the failure says so.
    void openRecent(const QString& path);
    void chooseAndImport();

    bool save();
    bool saveAs();

    // Asks what to do with unsaved changes; false when the user cancelled or the save failed.
    bool settleUnsavedChanges();
    // The editor closes cleanly: the recovery copy and its folder go.
    void end();

    // Where "Сохранить" writes; empty for a base never saved.
    QString savePath() const { return savePath_; }
    QStringList recentBases() const { return recent_.list(); }
    RecoverySession& recovery() { return *recovery_; }
    // A recovery copy is due: unsaved work waits for its copy.
    bool recoveryCopyDue() const { return recoveryTimer_.isActive(); }

signals:
    // Another base, or the base saved under another name.
    void savePathChanged();
    // The recovery copy could not be written, for the reason given; it was written again after
    // failing.
    void recoveryCopyFailed(const QString& message);
    void recoveryCopyWritten();

private:
    bool loadBase(const QString& path);
    bool writeBase(const QString& path, bool replaceWithoutAsking);
    void replaceBase(BaseModel model, const QString& savePath, bool unsaved);
    bool offerLeftoverWork();
    void followModified(bool modified);
    void writeRecoveryCopy();

    EditedBase& base_;
    QWidget* window_;
    BaseOpener opener_;
    QString savePath_;
    // The replacement of a file that is not this base's own was agreed to for this path.
    QString agreedReplacement_;
    RecentBases recent_;
    std::unique_ptr<RecoverySession> recovery_;
    QTimer recoveryTimer_;
    bool recoveryFailed_ = false; // the last recovery copy failed, as the window says
};
