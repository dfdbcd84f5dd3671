/*
 * Collects the files that question bases refer to, as cleaned absolute paths that can be compared
 * as text. One base is read through the game's loader; for a folder, the sets of its bases are
 * united, with one base left out.
 */
#include "base/NamedFiles.h"

#include "game/BaseContents.h"
#include "game/BaseLoader.h"
#include "io/Errors.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

QString namedFilePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QSet<QString> filesNamedBy(const QString& baseFile) {
    const QString file = namedFilePath(baseFile);
    const auto contents = std::make_unique<BaseContents>();
    try {
        loadBase(file, questDirOf(file), *contents);
    } catch (const GameFailure&) {
        // What was read before the failing line is what the base names; the rest it never reached.
    }
    QSet<QString> files;
    // Clamping keeps the indexes within the table, and a negative count gives no rows at all.
    for (int r = 1; r <= std::clamp(contents->TopicCount, 0, MaxTopics); ++r) {
        for (int c = 1; c <= std::clamp(contents->CostCount, 0, MaxCosts); ++c) {
            const TQuest& quest = contents->Quests[r][c];
            if (quest.TextFile.isEmpty())
                continue;
            files.insert(namedFilePath(quest.TextFile));
            // The name a picture would have is listed even when the question has no PictureFile,
            // so that path counts as named too.
            files.insert(namedFilePath(pictureNameFor(quest.TextFile)));
            if (!quest.PictureFile.isEmpty())
                files.insert(namedFilePath(quest.PictureFile));
        }
    }
    return files;
}

QSet<QString> filesNamedByOtherBases(const QString& folder, const QString& exceptBaseFile) {
    const QString except = namedFilePath(exceptBaseFile);
    QSet<QString> files;
    // Any text file is a candidate, hidden ones included. One that fails to load adds only what
    // was read before the failure.
    const QFileInfoList candidates = QDir(folder).entryInfoList(
        {QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& candidate : candidates)
        if (namedFilePath(candidate.filePath()) != except)
            files.unite(filesNamedBy(candidate.filePath()));
    return files;
}
