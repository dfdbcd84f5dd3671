#include "editor/files/Recovery.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/ShownPath.h"
#include "question_base/model/BaseModel.h"
#include "question_base/model/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

const QString LockName = QStringLiteral("session.lock");
const QString NoteName = QStringLiteral("note.json");
const QString CopyBaseName = QStringLiteral("base.txt");

std::unique_ptr<QLockFile> lockOf(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(LockName));
    // Only a lock whose process is gone is stale: a long session keeps its lock however old.
    lock->setStaleLockTime(0);
    return lock;
}

void writeNote(const QString& folder, const QJsonObject& note) {
    writeFileDurably(QDir(folder).filePath(NoteName), QJsonDocument(note).toJson());
}

QJsonObject readNote(const QString& folder) {
    QFile file(QDir(folder).filePath(NoteName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString copyFolderName(int number) {
    return QStringLiteral("copy-%1").arg(number);
}

} // namespace

RecoverySession::RecoverySession(const QString& root)
    : folder_(QDir(root).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces))) {
    if (!QDir().mkpath(folder_))
        throw GameFailure(QStringLiteral("Не удалось создать папку «%1».").arg(shownPath(folder_)));
    lock_ = lockOf(folder_);
    if (!lock_->tryLock(0))
        throw GameFailure(QStringLiteral("Не удалось занять папку «%1».").arg(shownPath(folder_)));
}

RecoverySession::~RecoverySession() = default;

bool RecoverySession::hasCopy() const {
    return QFile::exists(QDir(folder_).filePath(NoteName));
}

void RecoverySession::write(const BaseModel& model, const QString& originalBase) {
    // Written into a fresh folder, and the note points to it only once it is whole: a cut in the
    // middle leaves the previous copy in force.
    const QString previous = readNote(folder_).value(QStringLiteral("copy")).toString();
    const QString next = copyFolderName(++copies_);
    QDir nextFolder(QDir(folder_).filePath(next));
    nextFolder.removeRecursively();
    try {
        // A fresh folder holds nothing for the save to tidy up.
        BaseModel copy = model.clone();
        copy.save(nextFolder.filePath(CopyBaseName));
        QJsonObject note;
        note[QStringLiteral("copy")] = next;
        note[QStringLiteral("base")] = originalBase;
        note[QStringLiteral("written")] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        writeNote(folder_, note);
    } catch (...) {
        nextFolder.removeRecursively();
        throw;
    }
    if (!previous.isEmpty() && previous != next)
        QDir(QDir(folder_).filePath(previous)).removeRecursively();
}

void RecoverySession::discard() {
    const QString copy = readNote(folder_).value(QStringLiteral("copy")).toString();
    QFile::remove(QDir(folder_).filePath(NoteName));
    if (!copy.isEmpty())
        QDir(QDir(folder_).filePath(copy)).removeRecursively();
}

void RecoverySession::end() {
    discard();
    lock_->unlock();
    QDir(folder_).removeRecursively();
}

QList<LeftoverWork> findLeftoverWork(const QString& root) {
    QList<LeftoverWork> found;
    const QDir rootDir(root);
    for (const QString& name : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = rootDir.filePath(name);
        std::shared_ptr<QLockFile> claim = lockOf(folder);
        if (!claim->tryLock(0))
            continue; // a running editor's
        const QJsonObject note = readNote(folder);
        const QString copy = note.value(QStringLiteral("copy")).toString();
        if (copy.isEmpty()) {
            // Nothing unsaved was left: an editor that ended before its first copy.
            claim->unlock();
            QDir(folder).removeRecursively();
            continue;
        }
        found.append(
            {folder, QDir(folder).filePath(copy + u'/' + CopyBaseName),
             note.value(QStringLiteral("base")).toString(),
             QDateTime::fromString(note.value(QStringLiteral("written")).toString(), Qt::ISODate),
             std::move(claim)});
    }
    std::sort(found.begin(), found.end(),
              [](const LeftoverWork& a, const LeftoverWork& b) { return a.written > b.written; });
    return found;
}

void removeLeftoverWork(const LeftoverWork& work) {
    work.claim->unlock();
    QDir(work.folder).removeRecursively();
}

// The machine's own data, not the roaming profile: on Windows under %LOCALAPPDATA%, on Linux the
// same folder as the application's data.
QString recoveryRoot() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}
