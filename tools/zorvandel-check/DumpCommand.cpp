#include "DumpCommand.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/ShownPath.h"
#include "base_reading/reading/BaseContents.h"
#include "base_reading/reading/BaseLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace {

// A question's file as the game opens it, named as the system writes paths. A question of an
// empty name opens the base's folder itself, separator and all; shownPath cleans a path's
// trailing separator away, which names the folder instead of what the game opens.
QString openedPath(const QString& path) {
    const QString shown = shownPath(path);
    const bool endsInSeparator = path.endsWith(u'/') || path.endsWith(QDir::separator());
    return endsInSeparator && !shown.endsWith(QDir::separator()) ? shown + QDir::separator()
                                                                 : shown;
}

void printContents(QTextStream& out, const BaseContents& base) {
    out << "topics\t" << base.topicCount << '\n';
    out << "costs\t" << base.costCount << '\n';
    for (int r = 1; r <= base.topicCount; ++r)
        out << "topic\t" << r << '\t' << base.topics[r] << '\n';
    for (int r = 1; r <= base.topicCount; ++r) {
        for (int c = 1; c <= base.costCount; ++c) {
            const BaseEntry& entry = base.questions[r][c];
            out << "question\t" << r << '\t' << c << '\t' << entry.cost << '\t' << entry.rightAnswer
                << '\t' << openedPath(entry.textFile) << '\t' << openedPath(entry.pictureFile)
                << '\n';
        }
    }
}

// The base's ten thousand question slots, over a megabyte, in static storage that is set up at
// compile time and never torn down: they lie in zero pages that the system maps only when a slot
// is written, so a small base touches a few of them. Building them on the heap, and destroying
// them, would touch every page, which costs more than the rest of the command.
union StaticContents {
    BaseContents base;
    constexpr StaticContents() : base() {}
    ~StaticContents() {}
};
constinit StaticContents contents;

} // namespace

int runDumpCommand(const QString& basePath) {
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const QString baseFile = QFileInfo(basePath).absoluteFilePath();
    BaseContents& base = contents.base;
    try {
        loadBase(baseFile, baseFolderOf(baseFile), base);
    } catch (const std::exception& failure) {
        printContents(out, base);
        out << "error\t" << failureText(QString::fromUtf8(failure.what())) << '\n';
        return 1;
    }
    printContents(out, base);
    return 0;
}
