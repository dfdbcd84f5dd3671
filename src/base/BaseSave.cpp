/*
 * Saves a model as a base file and question files named from their content. Refusals and
 * conversions come before anything is written; then the question files are written, then the base
 * file that names them, and the old base's leftovers are removed last. This order matters: changed
 * content gets a new name, so a failure before the base file is replaced leaves the previous base
 * with the files it names.
 */
#include "base/BaseModel.h"

#include "base/BaseModelData.h"
#include "base/BorrowedGameState.h"
#include "base/FileWriting.h"
#include "base/SavedFiles.h"
#include "game/GameState.h"
#include "game/QuestionBase.h"
#include "io/Errors.h"
#include "io/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Stops at the first topic that would break a line, naming it in the failure.
void refuseUnsavableTopics(const QStringList& topics) {
    for (const QString& topic : topics)
        if (breaksBaseFileLine(topic))
            throw GameFailure(QStringLiteral("Название темы «%1» разбито на строки: в файле базы "
                                             "оно стало бы несколькими строками")
                                  .arg(topic));
}

// An empty b matches nothing. Equal absolute paths are enough even for a file that does not exist.
// Canonical paths, which resolve links, count only when a exists: a missing file's canonical path
// is empty, so two missing files would otherwise look the same.
bool isSameFile(const QString& a, const QString& b) {
    if (b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.absoluteFilePath() == second.absoluteFilePath() ||
           (first.exists() && first.canonicalFilePath() == second.canonicalFilePath());
}

// The files that the base file names, as the game finds them; also those named before a line
// that stops the load, since they may be files of an earlier save all the same.
QSet<QString> filesNamedBy(const QString& baseFile) {
    // Resets the global Game here and again on return, so the paths have to be copied into the set
    // before the function ends.
    const BorrowedGameState state(baseFile);
    try {
        LoadQuests(baseFile);
    } catch (const GameFailure&) {
        // Whatever could be read is what the old base named; the rest it never reached.
    }
    QSet<QString> files;
    // Clamping keeps the indexes within the table, whatever counts the load left behind.
    for (int r = 1; r <= std::clamp(Game.TopicCount, 0, MaxTopics); ++r) {
        for (int c = 1; c <= std::clamp(Game.CostCount, 0, MaxCosts); ++c) {
            files.insert(QFileInfo(Game.Quests[r][c].TextFile).absoluteFilePath());
            if (!Game.Quests[r][c].PictureFile.isEmpty())
                files.insert(QFileInfo(Game.Quests[r][c].PictureFile).absoluteFilePath());
        }
    }
    return files;
}

// The base file: topics in Windows-1251 when every one fits it, otherwise all in UTF-8; the
// rest is ASCII.
QByteArray baseFileBytes(const QStringList& topics, const QList<int>& costs,
                         const QList<QList<SavedQuestion>>& saved,
                         const QList<QList<BaseQuestion>>& questions) {
    const QByteArray lineEnd = "\r\n";
    const bool windows = std::all_of(topics.begin(), topics.end(), fitsWindows1251);
    // Two topics and one cost give 9 lines: the 2, both topics, the 1, the cost, then a file name
    // and an answer number for each of the two questions.
    QByteArray bytes = QByteArray::number(topics.size()) + lineEnd;
    for (const QString& topic : topics)
        bytes += (windows ? encode8Bit(topic) : topic.toUtf8()) + lineEnd;
    bytes += QByteArray::number(costs.size()) + lineEnd;
    for (int cost : costs)
        bytes += QByteArray::number(cost) + lineEnd;
    // The two tables are walked together, so saved must have the same shape as questions.
    for (qsizetype r = 0; r < saved.size(); ++r) {
        for (qsizetype c = 0; c < saved[r].size(); ++c) {
            // Nothing is lost in Latin-1, since saved names are made of ASCII characters.
            bytes += saved[r][c].textName.toLatin1() + lineEnd;
            bytes += QByteArray::number(questions[r][c].rightAnswer) + lineEnd;
        }
    }
    return bytes;
}

// A folder that already exists counts as success, so saving again passes here.
void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw WriteError(path, QStringLiteral("папку не удалось создать"));
}

// Files that an earlier save wrote for the base and that it names no more.
void removeLeftovers(const QSet<QString>& previous, const QSet<QString>& current,
                     const QString& questionFolder) {
    for (const QString& path : previous) {
        const QFileInfo file(path);
        // A file is removed only if the new base does not name it, it lies directly in the
        // question folder and its name has the form a save gives. Question files named otherwise
        // by an author are kept.
        if (current.contains(path) || file.absolutePath() != questionFolder ||
            !isSavedQuestionName(file.fileName()) || !file.exists())
            continue;
        QFile leftover(path);
        // The first file that cannot be removed ends the loop, and those not reached yet stay on
        // disk.
        if (!leftover.remove())
            throw WriteError(path, QStringLiteral("база сохранена, но этот её прежний файл не "
                                                  "удалён: %1")
                                       .arg(leftover.errorString()));
    }
}

} // namespace

void BaseModel::save(const QString& baseFile, const ReplaceQuestion& mayReplace) {
    const QString target = QFileInfo(baseFile).absoluteFilePath();
    refuseUnsavableTopics(d->topics);
    const QFileInfo existing(target);
    if (existing.isDir())
        throw WriteError(target, QStringLiteral("это папка"));
    // Replacing a base other than the model's own needs consent, and a missing callback counts as
    // a refusal.
    if (existing.exists() && !isSameFile(target, d->baseFile) &&
        !(mayReplace && mayReplace(target)))
        throw SaveRefusedError(target);

    QList<QList<SavedQuestion>> saved;
    for (const QList<BaseQuestion>& row : d->questions) {
        QList<SavedQuestion>& savedRow = saved.emplace_back();
        for (const BaseQuestion& question : row)
            savedRow.append(savedQuestion(question));
    }
    const QByteArray baseBytes = baseFileBytes(d->topics, d->costs, saved, d->questions);

    // Has to be read before the target is overwritten, or it would list the new base's files
    // instead of the old ones.
    const QSet<QString> previous = existing.exists() ? filesNamedBy(target) : QSet<QString>();
    const QString folder = questDirOf(target);
    // Cleaned because removeLeftovers compares it as text with the folder of each old file.
    const QString questionFolder = QDir::cleanPath(folder + QString::fromLatin1(QuestionFolder));
    makeFolder(questionFolder);
    QList<std::pair<QString, QByteArray>> files;
    QSet<QString> current;
    // Equal questions share a name, so each path is queued once and no two writers work on the
    // same file.
    const auto add = [&](const QString& name, const QByteArray& bytes) {
        const QString path = folder + name;
        if (!current.contains(path))
            files.append({path, bytes});
        current.insert(path);
    };
    for (const QList<SavedQuestion>& row : saved) {
        for (const SavedQuestion& question : row) {
            add(question.textName, question.text);
            if (!question.pictureName.isEmpty())
                add(question.pictureName, question.picture);
        }
    }
    writeAllUnlessSame(files);
    writeWhole(target, baseBytes);
    // Set before the removal, which may throw: by then the base is saved, and the next save to
    // this file asks for no consent.
    d->baseFile = target;
    removeLeftovers(previous, current, questionFolder);
}
