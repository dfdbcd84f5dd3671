// Arbitrary bytes as a question base, with question and picture files beside it.
#include "base_reading/io/Errors.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir* folder = nullptr;

void writeFile(const QString& name, const QByteArray& content) {
    QFile file(folder->filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = new QTemporaryDir();
    writeFile("q1.rtf", "{\\rtf1 question}");
    writeFile("q1.bmp", "BM");
    writeFile("Q2.TXT", "plain");
    QDir(folder->path()).mkpath("sub/dir.bmp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFile("base.txt", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Game.QuestDir = folder->path() + u'/';
    try {
        LoadQuests(folder->filePath("base.txt"));
    } catch (const GameFailure&) {
        // A malformed base is an expected outcome; only crashes, hangs and leaks are findings.
    }
    return 0;
}
