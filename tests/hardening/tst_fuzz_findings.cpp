#include "base_reading/io/Errors.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "question_base/picture/Bitmap.h"
#include "rtf/document/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// Inputs that once went wrong, from fuzzing and from hostile files, kept in
// tests/data/hardening/<target>/ and fed along the path that the fuzz target of that name takes.
// A bitmap named invalid_* must be refused.

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", qPrintable(path));
    return file.readAll();
}

void addRowsFor(const QString& target) {
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(ZORVANDEL_TEST_DATA "/hardening/") + target);
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    if (names.isEmpty())
        qFatal("no fixtures in %s", qPrintable(folder.path()));
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

} // namespace

class FuzzFindingsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Game = GameState(); }
    void loader_data() { addRowsFor(QStringLiteral("loader")); }
    void loader();
    void rtf_data() { addRowsFor(QStringLiteral("rtf")); }
    void rtf();
    void bitmap_data() { addRowsFor(QStringLiteral("bitmap")); }
    void bitmap();
};

void FuzzFindingsTest::loader() {
    // Any base loads or fails with a message, and never stores more than the game has room for.
    QFETCH(QString, path);
    QTemporaryDir folder;
    QFile::copy(path, folder.filePath(QStringLiteral("base.txt")));
    QFile question(folder.filePath(QStringLiteral("q1.rtf")));
    QVERIFY(question.open(QIODevice::WriteOnly));
    question.write("{\\rtf1 question}");
    question.close();
    Game.QuestDir = folder.path() + u'/';
    try {
        LoadQuests(folder.filePath(QStringLiteral("base.txt")));
    } catch (const GameFailure& failure) {
        QVERIFY(!failure.message().isEmpty());
    }
    QVERIFY(Game.TopicCount <= MaxTopics);
    QVERIFY(Game.CostCount <= MaxCosts);
}

void FuzzFindingsTest::rtf() {
    // Any RTF reads to a document, whatever its depth or wherever it is cut off.
    QFETCH(QString, path);
    QTextDocument document;
    rtf::read(contentOf(path), document);
    QVERIFY(document.characterCount() >= 1);
}

void FuzzFindingsTest::bitmap() {
    // A bitmap that lies about its size or ends early is refused before it is decoded.
    QFETCH(QString, path);
    const bool invalid = QFileInfo(path).fileName().startsWith(QStringLiteral("invalid_"));
    try {
        const QImage image = decodeBitmap(contentOf(path));
        QVERIFY2(!invalid, "an invalid bitmap was decoded");
        QVERIFY(!image.isNull());
    } catch (const InvalidBitmapError&) {
        QVERIFY2(invalid, "a valid bitmap was refused");
    }
}

QTEST_GUILESS_MAIN(FuzzFindingsTest)
#include "tst_fuzz_findings.moc"
