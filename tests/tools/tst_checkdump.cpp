#include "fakes/CheckTool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class CheckDumpTest : public QObject {
    Q_OBJECT
private slots:
    void dumpsWhatTheGameReads();
    void namesWhatTheGameOpens_data();
    void namesWhatTheGameOpens();
    void dumpsTheStateLeftByAFailure();
    void dumpsWithoutTheInternalProgram();
    void wrongUsage_data();
    void wrongUsage();
};

void CheckDumpTest::dumpsWhatTheGameReads() {
    // --dump prints counts, topics and every question as the game's loader stores them, its files
    // named as the system writes paths.
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QFile base(folder + "base.txt");
    QVERIFY(base.open(QIODevice::WriteOnly));
    base.write("1\r\n\xd2\xe5\xec\xe0\r\n2\r\n10\r\n20\r\nq1.rtf\r\n3\r\nq2.txt\r\n1\r\n");
    base.close();
    QFile picture(folder + "q1.bmp");
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();

    const ToolRun run = runCheckTool({"--dump", folder + "base.txt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("topics\t1\ncosts\t2\ntopic\t1\tТема\n"
                                     "question\t1\t1\t10\t3\t%1q1.rtf\t%1q1.bmp\n"
                                     "question\t1\t2\t20\t1\t%1q2.txt\t\n")
                          .arg(QDir::toNativeSeparators(folder)));
}

void CheckDumpTest::namesWhatTheGameOpens_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("opened");
    QTest::newRow("a file") << QByteArray("q.rtf") << QStringLiteral("q.rtf");
    QTest::newRow("empty name") << QByteArray() << QString();
}

void CheckDumpTest::namesWhatTheGameOpens() {
    // A question's path in the dump is exactly what the game opens, down to a separator at its
    // end: a question of an empty name opens the base's folder itself.
    QFETCH(QByteArray, name);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QFile base(folder + "base.txt");
    QVERIFY(base.open(QIODevice::WriteOnly));
    base.write("1\r\nA\r\n1\r\n10\r\n" + name + "\r\n2\r\n");
    base.close();

    const ToolRun run = runCheckTool({"--dump", folder + "base.txt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             QStringLiteral("topics\t1\ncosts\t1\ntopic\t1\tA\nquestion\t1\t1\t10\t2\t%1\t\n")
                 .arg(QDir::toNativeSeparators(folder + opened)));
}

void CheckDumpTest::dumpsTheStateLeftByAFailure() {
    // After a failing line the dump shows what was stored, then the message as the game shows it.
    QTemporaryDir dir;
    QFile base(dir.filePath("base.txt"));
    QVERIFY(base.open(QIODevice::WriteOnly));
    base.write("1\nA\n1\n10\nq.rtf\nfour\n");
    base.close();
    const ToolRun run = runCheckTool({"--dump", dir.filePath("base.txt")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.out.startsWith("topics\t1\ncosts\t1\ntopic\t1\tA\nquestion\t1\t1\t10\t0\t"),
             qPrintable(run.out));
    QVERIFY(run.out.endsWith("error\tInvalid numeric input.\n"));

    const ToolRun missing = runCheckTool({"--dump", dir.filePath("absent.txt")});
    QCOMPARE(missing.status, 1);
    QCOMPARE(missing.out, QStringLiteral("topics\t0\ncosts\t0\nerror\tFile not found.\n"));
}

void CheckDumpTest::dumpsWithoutTheInternalProgram() {
    // --dump runs in the checker itself, so a checker copied alone still dumps a base.
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("zorvandel-check" ZORVANDEL_EXE_SUFFIX));
    QVERIFY(QFile::copy(
        QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel-check" ZORVANDEL_EXE_SUFFIX), alone));
    QFile base(dir.filePath("base.txt"));
    QVERIFY(base.open(QIODevice::WriteOnly));
    base.write("1\nA\n1\n10\nq.rtf\n2\n");
    base.close();
    QProcess process;
    process.start(alone, {"--dump", dir.filePath("base.txt")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("topics\t1\ncosts\t1\ntopic\t1\tA\nquestion\t1\t1\t10\t2\t%1\t\n")
                 .arg(QDir::toNativeSeparators(dir.filePath("q.rtf"))));
}

void CheckDumpTest::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("missing base") << QStringList{"--dump"};
    QTest::newRow("extra argument") << QStringList{"--dump", "a.txt", "b.txt"};
    QTest::newRow("unknown option") << QStringList{"--frobnicate", "a.txt"};
}

void CheckDumpTest::wrongUsage() {
    // A missing or extra argument prints a one-line usage and exits with status 2.
    QFETCH(QStringList, arguments);
    const ToolRun run = runCheckTool(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.startsWith("usage: "));
    QCOMPARE(run.err.count(u'\n'), 1);
}

QTEST_GUILESS_MAIN(CheckDumpTest)
#include "tst_checkdump.moc"
