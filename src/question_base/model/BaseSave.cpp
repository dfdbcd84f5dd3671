#include "question_base/model/BaseModel.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/TextDecoding.h"
#include "base_reading/reading/BaseLoader.h"
#include "question_base/check/ProblemWording.h"
#include "question_base/model/BaseModelData.h"
#include "question_base/model/FileSystem.h"
#include "question_base/model/FileWriting.h"
#include "question_base/model/NamedFiles.h"
#include "question_base/model/QuestionFolder.h"
#include "question_base/model/SaveLayout.h"
#include "question_base/model/SavedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString LegacyQuestionFolder = QStringLiteral("questions");

void refuseUnsavableTopics(const QStringList& topics) {
    for (const QString& topic : topics)
        if (breaksBaseFileLine(topic))
            throw GameFailure(topicLineBreakFailure(topic));
}

bool isSameFile(const QString& a, const QString& b) {
    if (b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.absoluteFilePath() == second.absoluteFilePath() ||
           (first.exists() && first.canonicalFilePath() == second.canonicalFilePath());
}

// The base file: topics in Windows-1251 when every one fits it, otherwise all in UTF-8; the
// rest is ASCII.
QByteArray baseFileBytes(const QStringList& topics, const QList<int>& costs,
                         const QList<QList<QString>>& names,
                         const QList<QList<BaseQuestion>>& questions) {
    const QByteArray lineEnd = "\r\n";
    const bool windows = std::all_of(topics.begin(), topics.end(), fitsWindows1251);
    QByteArray bytes = QByteArray::number(topics.size()) + lineEnd;
    for (const QString& topic : topics)
        bytes += (windows ? encode8Bit(topic) : topic.toUtf8()) + lineEnd;
    bytes += QByteArray::number(costs.size()) + lineEnd;
    for (int cost : costs)
        bytes += QByteArray::number(cost) + lineEnd;
    for (qsizetype r = 0; r < names.size(); ++r) {
        for (qsizetype c = 0; c < names[r].size(); ++c) {
            bytes += names[r][c].toLatin1() + lineEnd;
            bytes += QByteArray::number(questions[r][c].rightAnswer) + lineEnd;
        }
    }
    return bytes;
}

// What a save wrote before its base file took its place, so that a failure can take it away.
struct Undo {
    QStringList madeFolders;
    QStringList placedFiles;
    const QuestionFolder* folder = nullptr;
    bool listWritten = false;

    // Puts the disk back as it was; false when something could not be put back.
    bool run() const noexcept {
        bool whole = true;
        const auto attempt = [&whole](const auto& step) {
            try {
                step();
            } catch (const std::exception&) {
                whole = false;
            }
        };
        for (const QString& file : placedFiles)
            attempt([&] { removeFile(file); });
        if (listWritten)
            attempt([&] { folder->restoreList(); });
        for (auto made = madeFolders.crbegin(); made != madeFolders.crend(); ++made)
            removeFolderIfEmpty(*made);
        for (const QString& made : madeFolders)
            whole = whole && !QFileInfo::exists(made);
        return whole;
    }
};

// Once the new base file is in place: what earlier saves of this base wrote and no base names
// any more, and what saves cut short left. A file that cannot go is reported, not fatal: the
// base is saved, and the next save tries again.
QStringList tidyUp(const QString& baseFile, const QuestionFolder& folder,
                   const QSet<QString>& previous, const QSet<QString>& keep) {
    QStringList notes;
    const auto remove = [&notes](const QString& path) {
        try {
            removeFile(path);
            return true;
        } catch (const WriteError& failure) {
            notes.append(failureText(failure.message()));
            return false;
        }
    };
    QStringList stillListed;
    for (const QString& name : folder.listedWithPlaced()) {
        const QString path = namedFilePath(folder.path() + u'/' + name);
        if (!QFileInfo::exists(path))
            continue;
        if (keep.contains(path) || !remove(path))
            stillListed.append(name);
    }
    for (const QString& name : folder.unfinishedWrites())
        remove(folder.path() + u'/' + name);
    const QFileInfo base(baseFile);
    for (const QString& name : base.dir().entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isUnfinishedWriteOf(name, base.fileName()))
            remove(base.dir().filePath(name));
    // Saves before each base had a folder of its own named every file by its content in
    // "questions/". A previous base named wholly so was saved that way, and the files it named
    // that no base names now are its own to take away; a base written by hand keeps every file.
    const QString legacyFolder = namedFilePath(base.dir().filePath(LegacyQuestionFolder));
    const bool legacy =
        !previous.isEmpty() &&
        std::all_of(previous.begin(), previous.end(), [&](const QString& path) {
            const QFileInfo file(path);
            return file.absolutePath() == legacyFolder && isContentHashName(file.fileName());
        });
    bool legacyRemoved = false;
    for (const QString& path : legacy ? previous : QSet<QString>())
        if (!keep.contains(path) && QFileInfo::exists(path))
            legacyRemoved = remove(path) || legacyRemoved;
    if (legacyRemoved)
        removeFolderIfEmpty(legacyFolder);
    try {
        folder.writeList(stillListed);
    } catch (const WriteError& failure) {
        notes.append(failureText(failure.message()));
    }
    return notes;
}

} // namespace

QStringList BaseModel::save(const QString& baseFile, const ReplaceQuestion& mayReplace) {
    const QString target = namedFilePath(baseFile);
    refuseUnsavableTopics(d->topics);
    const QFileInfo existing(target);
    if (existing.isDir())
        throw WriteError(target, QStringLiteral("это папка"));
    if (existing.exists() && !isSameFile(target, d->baseFile) &&
        !(mayReplace && mayReplace(target)))
        throw SaveRefusedError(target);

    QList<QList<SavedQuestion>> saved;
    for (const QList<BaseQuestion>& row : d->questions) {
        QList<SavedQuestion>& savedRow = saved.emplace_back();
        for (const BaseQuestion& question : row)
            savedRow.append(savedQuestion(question));
    }
    const QString baseFolder = existing.absolutePath();
    const QString folderName = questionFolderName(target);
    const QSet<QString> previous = existing.exists() ? filesNamedBy(target) : QSet<QString>();
    QSet<QString> keep = filesNamedByOtherBases(baseFolder, target);

    Undo undo;
    std::optional<QuestionFolder> folder;
    try {
        makeFolders(baseFolder + u'/' + folderName, undo.madeFolders);
        folder.emplace(baseFolder + u'/' + folderName);
        undo.folder = &*folder;
        QList<QList<QString>> names;
        QList<std::pair<QString, QByteArray>> files;
        for (qsizetype r = 0; r < saved.size(); ++r) {
            QList<QString>& row = names.emplace_back();
            for (qsizetype c = 0; c < saved[r].size(); ++c) {
                const SavedQuestion& question = saved[r][c];
                const QuestionFolder::Placement placed =
                    folder->place(questionFileStem(d->topics[r], d->costs[c]), question);
                row.append(folderName + u'/' + placed.text);
                keep.insert(namedFilePath(folder->path() + u'/' + placed.text));
                if (!placed.picture.isEmpty())
                    keep.insert(namedFilePath(folder->path() + u'/' + placed.picture));
                if (!placed.write)
                    continue;
                files.append({folder->path() + u'/' + placed.text, question.text});
                if (!placed.picture.isEmpty())
                    files.append({folder->path() + u'/' + placed.picture, question.picture});
            }
        }
        // The list names every file before it exists, so that whatever a cut leaves is known.
        folder->writeList(folder->listedWithPlaced());
        undo.listWritten = true;
        writeFiles(files, undo.placedFiles);
        syncFolder(folder->path());
        writeFileDurably(target, baseFileBytes(d->topics, d->costs, names, d->questions));
    } catch (const WriteError& failure) {
        throw SaveFailedError(failure, undo.run());
    }
    d->baseFile = target;
    QStringList notes;
    try {
        syncFolder(baseFolder);
    } catch (const WriteError& failure) {
        notes.append(failureText(failure.message()));
    }
    notes += tidyUp(target, *folder, previous, keep);
    return notes;
}
