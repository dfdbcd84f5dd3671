/*
 * Finds out which files the bases in a folder refer to, so that a save can tell what it must keep.
 * Paths are made absolute and cleaned first, which lets the sets compare them as plain strings.
 * The reading is done by the loader, one base at a time, and the results for a folder are united.
 */
#include "question_base/model/NamedFiles.h"

#include "base_reading/io/Errors.h"
#include "base_reading/reading/BaseContents.h"
#include "base_reading/reading/BaseLoader.h"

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
        loadBase(file, baseFolderOf(file), *contents);
    } catch (const GameFailure&) {
        // What was read before the failing line is what the base names; the rest it never reached.
    }
    QSet<QString> files;
    // The load may have failed, so the counts are held within the limits before they serve as
    // indices: -1 gives no rows, and a count above MaxTopics stops there.
    for (int r = 1; r <= std::clamp(contents->topicCount, 0, MaxTopics); ++r) {
        for (int c = 1; c <= std::clamp(contents->costCount, 0, MaxCosts); ++c) {
            const BaseEntry& entry = contents->questions[r][c];
            if (entry.textFile.isEmpty())
                continue;
            files.insert(namedFilePath(entry.textFile));
            // The picture name belonging to the text file counts as named even when the entry has
            // no picture, so a file of that name is kept too.
            files.insert(namedFilePath(pictureNameFor(entry.textFile)));
            if (!entry.pictureFile.isEmpty())
                files.insert(namedFilePath(entry.pictureFile));
        }
    }
    return files;
}

QSet<QString> filesNamedByOtherBases(const QString& folder, const QString& exceptBaseFile) {
    const QString except = namedFilePath(exceptBaseFile);
    QSet<QString> files;
    const QFileInfoList candidates = QDir(folder).entryInfoList(
        {QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // Each .txt file is tried as a base, and one that fails to load still adds what was read. The
    // excepted base is skipped, or its own old files would look as if another base needed them.
    for (const QFileInfo& candidate : candidates)
        if (namedFilePath(candidate.filePath()) != except)
            files.unite(filesNamedBy(candidate.filePath()));
    return files;
}
