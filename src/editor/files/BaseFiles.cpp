/*
 * Moves whole bases between disk and the shared EditedBase, and keeps a recovery copy while there
 * is unsaved work. A command that replaces the base first settles unsaved changes, then builds the
 * new model completely, and only then hands it to replaceBase, so a cancel or a failure before
 * that leaves the current base alone. Both ways of saving meet in writeBase, which drops the
 * recovery copy only after the save has succeeded. Signals from EditedBase start and stop a
 * one-shot timer whose timeout writes the copy. start is meant for the beginning of a session and
 * end for its clean close.
 */
#include "editor/files/BaseFiles.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/ShownPath.h"
#include "desktop/Desktop.h"
#include "desktop/HandlerBoundary.h"
#include "editor/commands/EditedBase.h"
#include "editor/desktop/EditorTitle.h"
#include "editor/files/Recovery.h"
#include "editor/files/SaveBaseDialog.h"
#include "editor/files/TableImport.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

QString message(const std::exception& failure) {
    return failureText(QString::fromUtf8(failure.what()));
}

QString baseName(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

// Creating the RecoverySession makes and locks this session's folder, and throws when either
// fails. The lock is held before start looks for leftovers, which is how findLeftoverWork passes
// over this session.
BaseFiles::BaseFiles(EditedBase& base, std::chrono::milliseconds recoveryInterval, QWidget* window)
    : base_(base), window_(window), recovery_(new RecoverySession(recoveryRoot())) {
    recoveryTimer_.setSingleShot(true);
    recoveryTimer_.setInterval(recoveryInterval);
    connect(&recoveryTimer_, &QTimer::timeout, this,
            [this] { runHandler(editorTitle(), [this] { writeRecoveryCopy(); }); });
    // A running timer is not restarted, so steady editing cannot put the copy off. With an
    // interval of 30 s and edits at 0, 10 and 20 s, the copy is written at 30 s, and the next edit
    // after that starts a new wait.
    connect(&base_, &EditedBase::changed, this, [this] {
        if (base_.isModified() && !recoveryTimer_.isActive())
            recoveryTimer_.start();
    });
    connect(&base_, &EditedBase::modifiedChanged, this, [this](bool modified) {
        runHandler(editorTitle(), [this, modified] { followModified(modified); });
    });
}

// Defined here because unique_ptr needs the complete RecoverySession, which the header only
// declares. Destruction without end() does not discard the recovery copy, so the next start can
// offer it.
BaseFiles::~BaseFiles() = default;

void BaseFiles::start(const QString& baseFile) {
    // Restored work takes precedence: once a leftover is accepted, baseFile is not opened, since
    // that would replace what was just restored.
    runHandler(editorTitle(), [this, &baseFile] {
        if (offerLeftoverWork() || baseFile.isEmpty())
            return;
        openBase(baseFile);
    });
}

void BaseFiles::startNewBase() {
    if (settleUnsavedChanges())
        replaceBase(BaseModel(), QString(), false);
}

void BaseFiles::chooseAndOpen() {
    // Asked before the dialog. Discard changes nothing yet, so cancelling the dialog afterwards
    // still leaves the unsaved work in the editor.
    if (!settleUnsavedChanges())
        return;
    const QStringList recent = recent_.list();
    // The dialog starts beside the current base, else beside the newest recent one, else in the
    // home folder.
    const QString folder = !savePath_.isEmpty() ? QFileInfo(savePath_).absolutePath()
                           : !recent.isEmpty()  ? QFileInfo(recent.first()).absolutePath()
                                                : QDir::homePath();
    // Calls loadBase rather than openBase, which would ask about the unsaved changes a second
    // time.
    if (const std::optional<QString> path = desktop().chooseBaseToOpen(folder))
        loadBase(*path);
}

bool BaseFiles::openBase(const QString& path) {
    return settleUnsavedChanges() && loadBase(path);
}

void BaseFiles::openRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        recent_.remove(path);
        // Thrown after the entry is removed, so the list is already right when the caller's
        // handler reports the failure. Unsaved changes have not been asked about at this point.
        throw GameFailure(QStringLiteral("Базы «%1» больше нет.").arg(shownPath(path)));
    }
    openBase(path);
}

bool BaseFiles::loadBase(const QString& path) {
    // The recent list compares paths as plain strings, so a relative path would make a second
    // entry for the same base and would depend on the working directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    BaseModel model;
    try {
        // Opened into a local model: on failure the edited base, its path and its recovery copy
        // stay as they were.
        model = opener_.open(absolute, window_);
    } catch (const std::exception& failure) {
        desktop().showFailure(editorTitle(), QStringLiteral("Базу «%1» не удалось открыть.\n\n%2")
                                                 .arg(baseName(absolute), message(failure)));
        return false;
    }
    recent_.add(absolute);
    replaceBase(std::move(model), absolute, false);
    const qsizetype problems = base_.model().problems().size();
    if (problems > 0)
        desktop().showWarning(
            editorTitle(),
            QStringLiteral("База «%1» открыта, но в ней есть замечания: %2. Они перечислены под "
                           "сеткой, а их вопросы отмечены в сетке.\n\nФайлы базы на диске не "
                           "изменятся, пока вы её не сохраните.")
                .arg(baseName(absolute))
                .arg(problems));
    return true;
}

bool BaseFiles::save() {
    // A new or imported base has no path yet, so its first save has to ask for one.
    if (savePath_.isEmpty())
        return saveAs();
    // True only for restored work not yet saved, where replaceBase set both paths alike. writeBase
    // clears the agreement after a successful save, so later saves pass false.
    return writeBase(savePath_, savePath_ == agreedReplacement_);
}

bool BaseFiles::saveAs() {
    const QString suggested =
        savePath_.isEmpty() ? QDir::home().filePath(QStringLiteral("база.txt")) : savePath_;
    const std::optional<QString> chosen = desktop().chooseBaseToSave(
        suggested, [](QWidget* parent, const QString& path, const QString& filter) {
            return std::make_unique<SaveBaseDialog>(parent, path, filter);
        });
    if (!chosen)
        return false;
    QString path = *chosen;
    // Only a name without any suffix gets one: "игра" becomes "игра.txt", while "игра.v2" already
    // has the suffix "v2" and is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    return writeBase(QFileInfo(path).absoluteFilePath(), false);
}

bool BaseFiles::writeBase(const QString& path, bool replaceWithoutAsking) {
    // Tells the user's own "no" from a real failure. Both reach the catch block below and return
    // false, but only a real failure is shown in a message.
    bool refused = false;
    const auto mayReplace = [&](const QString& existing) {
        if (replaceWithoutAsking)
            return true;
        refused = !desktop().askYesNo(
            editorTitle(),
            QStringLiteral("«%1» — уже другая база. Заменить её этой базой?\n\nФайлы её вопросов, "
                           "которые этой базе не нужны, будут удалены.")
                .arg(shownPath(existing)));
        return !refused;
    };
    QStringList notes;
    try {
        notes = base_.model().save(path, mayReplace);
    } catch (const std::exception& failure) {
        if (!refused)
            desktop().showFailure(
                editorTitle(),
                QStringLiteral("Базу не удалось сохранить.\n\n%1\n\nВсе изменения — в редакторе.")
                    .arg(message(failure)));
        return false;
    }
    // Reached only when save did not throw. Until then the path, the modified state and the
    // recovery copy are untouched, so a failed save loses nothing.
    savePath_ = path;
    agreedReplacement_.clear();
    base_.markSaved();
    recoveryTimer_.stop();
    recovery_->discard();
    recent_.add(path);
    emit savePathChanged();
    if (!notes.isEmpty())
        desktop().showWarning(
            editorTitle(),
            QStringLiteral("База сохранена, но старые файлы её вопросов убраны не все:\n\n%1\n\n"
                           "Следующее сохранение попробует снова.")
                .arg(notes.join(u'\n')));
    return true;
}

void BaseFiles::chooseAndImport() {
    if (!settleUnsavedChanges())
        return;
    const QString folder =
        savePath_.isEmpty() ? QDir::homePath() : QFileInfo(savePath_).absolutePath();
    const std::optional<QString> table = desktop().chooseTable(folder);
    if (!table)
        return;
    // The imported base is new: it is saved where the user chooses, and counts as unsaved.
    ImportedTable imported = importBaseTable(*table);
    // importBaseTable has finished by now, so a table that makes it throw leaves the current base
    // in place. The empty path sends the first save to saveAs.
    replaceBase(std::move(imported.base), QString(), true);
    if (!imported.warning.isEmpty())
        desktop().showWarning(editorTitle(), imported.warning);
}

// True means the caller may replace the base or close. It does not mean the base is clean: after
// Discard it stays modified until something replaces it.
bool BaseFiles::settleUnsavedChanges() {
    if (!base_.isModified())
        return true;
    const QString name = savePath_.isEmpty() ? QStringLiteral("новой базе")
                                             : QStringLiteral("базе «%1»").arg(baseName(savePath_));
    switch (desktop().askUnsaved(
        editorTitle(),
        QStringLiteral("В %1 есть несохранённые изменения. Сохранить их?").arg(name))) {
    case Desktop::UnsavedChoice::Save:
        // A cancelled save dialog, a refused replacement or a failed write also gives false and
        // stops the caller.
        return save();
    case Desktop::UnsavedChoice::Discard:
        return true;
    case Desktop::UnsavedChoice::Cancel:
        return false;
    }
    return false;
}

void BaseFiles::end() {
    // Stopped first, so that no timeout tries to write into the folder that end() removes.
    recoveryTimer_.stop();
    recovery_->end();
}

void BaseFiles::replaceBase(BaseModel model, const QString& savePath, bool unsaved) {
    // The pending timer and the copy belong to the outgoing base, so both go before the new model
    // comes in. Callers must have settled unsaved changes already.
    recoveryTimer_.stop();
    recovery_->discard();
    savePath_ = savePath;
    // A restored copy goes back over its own base without asking.
    agreedReplacement_ = unsaved ? savePath : QString();
    // The paths are set before this call, so whatever reacts to the replacement reads the new
    // base's path.
    base_.replace(std::move(model), unsaved);
    emit savePathChanged();
}

bool BaseFiles::offerLeftoverWork() {
    // Newest first. A refused copy is deleted and the next is offered; the first accepted one ends
    // the search, and older ones stay on disk for a later start.
    for (const LeftoverWork& work : findLeftoverWork(recoveryRoot())) {
        const QString what = work.originalBase.isEmpty()
                                 ? QStringLiteral("в новой базе")
                                 : QStringLiteral("в базе «%1»").arg(baseName(work.originalBase));
        const bool restore = desktop().askYesNo(
            editorTitle(),
            QStringLiteral("В прошлый раз редактор закрылся, не сохранив изменения %1 (копия от "
                           "%2). Восстановить их?\n\nЕсли нет, копия будет удалена.")
                .arg(what,
                     work.written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        if (!restore) {
            removeLeftoverWork(work);
            continue;
        }
        // The copy is opened before replaceBase runs, so if opening throws, both the current base
        // and the leftover remain. The path given is the original base's, so saving goes there and
        // not into the recovery folder.
        replaceBase(BaseModel::open(work.copyBase), work.originalBase, true);
        // The work is this session's now, and it keeps it before the old copy goes.
        writeRecoveryCopy();
        removeLeftoverWork(work);
        return true;
    }
    return false;
}

// Handles the change of state, for instance undoing back to the saved point, while the changed
// signal covers edits made when the base is already modified.
void BaseFiles::followModified(bool modified) {
    if (!modified) {
        // Back where the files on disk are: nothing to recover.
        recoveryTimer_.stop();
        recovery_->discard();
    } else if (!recoveryTimer_.isActive()) {
        recoveryTimer_.start();
    }
}

void BaseFiles::writeRecoveryCopy() {
    if (!base_.isModified())
        return;
    try {
        recovery_->write(base_.model(), savePath_);
    } catch (const std::exception& failure) {
        // Said once, where it stays until a copy is written again; the editor keeps trying while
        // the work is unsaved.
        recoveryFailed_ = true;
        // The timer fires once per start, so without this a failed copy would not be retried until
        // the next edit.
        recoveryTimer_.start();
        emit recoveryCopyFailed(
            QStringLiteral("Копию несохранённой работы записать не удалось: %1 Прежняя копия "
                           "цела.")
                .arg(message(failure)));
        return;
    }
    // exchange reads and clears the flag together, so the signal goes out only for the first good
    // copy after a failure.
    if (std::exchange(recoveryFailed_, false))
        emit recoveryCopyWritten();
}
