#include "fakes/CheckTool.h"
#include "fakes/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// A copy of the demo base in a temporary folder, whose base file the test edits line by line.
class DemoCopy {
public:
    DemoCopy() {
        const QString source = QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo");
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString to = path(QDir(source).relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
        QFile base(path("demo.txt"));
        base.open(QIODevice::ReadOnly);
        lines = base.readAll().split('\n');
    }
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    // Line n, counted from 1, without its CR LF.
    void setLine(int n, const QByteArray& text) { lines[n - 1] = text + '\r'; }
    void save() const { writeTestFile(path("demo.txt"), lines.join('\n')); }
    void writeFile(const QString& name, const QByteArray& content) const {
        QFile::remove(path(name));
        writeTestFile(path(name), content);
    }

    QTemporaryDir dir;
    QList<QByteArray> lines;
};

// The "строка N, тема R ..., стоимость №C ..." openings of the report's problem lines.
QStringList placesOf(const QString& report) {
    static const QRegularExpression place(QStringLiteral(
        R"(^строка (\d+)(?:, тема (\d+) «[^»]*»)?(?:, стоимость №(\d+) \(-?\d+\))?: )"));
    QStringList places;
    for (const QString& line : report.split(u'\n')) {
        const QRegularExpressionMatch match = place.match(line);
        if (match.hasMatch())
            places.append(QStringLiteral("%1:%2:%3")
                              .arg(match.captured(1),
                                   match.captured(2).isEmpty() ? "0" : match.captured(2),
                                   match.captured(3).isEmpty() ? "0" : match.captured(3)));
    }
    return places;
}

} // namespace

class CheckCommandTest : public QObject {
    Q_OBJECT
private slots:
    void demoBasePlaysClean();
    void brokenDemoBaseShowsEveryProblem();
    void baseThatDoesNotLoad_data();
    void baseThatDoesNotLoad();
    void textShowsTextBoxesAndNotes();
    void wrongUsage_data();
    void wrongUsage();
    void internalProgramMissing();
    void textWithoutTheInternalProgram();
};

void CheckCommandTest::demoBasePlaysClean() {
    // The demo base that ships with the game passes with status 0 and every slot fine.
    const ToolRun run =
        runCheckTool({QStringLiteral(ZORVANDEL_RUNTIME_DIR "/bases/demo/demo.txt")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.endsWith(QStringLiteral("База готова к игре.\n")), qPrintable(run.out));
    QCOMPARE(run.out.count(QStringLiteral("     +")), 25);
}

void CheckCommandTest::brokenDemoBaseShowsEveryProblem() {
    // Each problem a quiz author makes is reported on its own line of the base, with its slot.
    DemoCopy demo;
    // Questions (r, c) stand on lines 13 + 2 × ((r − 1) × 5 + c − 1) (name) and the line after
    // (answer).
    demo.setLine(9, "0");                   // cost №2
    demo.setLine(13, "questions/gone.rtf"); // (1, 1): missing
    demo.setLine(18, "7");                  // (1, 3): answer
    demo.setLine(25, "questions/h2.rtf ");  // (2, 2): space after the name, found without it
    demo.setLine(33, "questions");          // (3, 1): a folder
    QFile::remove(demo.path("questions/n2.rtf"));
    const auto held = makeUnreadable(demo.path("questions/n2.rtf")); // (3, 2), line 35: unreadable
    demo.writeFile("questions/s3.bmp", "BM not really");             // (4, 3), line 47: picture
    QFile s4(demo.path("questions/s4.rtf"));                         // (4, 4), line 49: cut off
    s4.open(QIODevice::ReadWrite);
    s4.resize(s4.size() / 2);
    s4.close();
    demo.writeFile("questions/a5.rtf", "{\\urtf Вопрос}"); // (5, 5), line 61: not RTF
    demo.lines.last() = "questions/extra.rtf\r\n1\r\n";    // line 63: after the last question
    demo.save();

    const ToolRun run = runCheckTool({demo.path("demo.txt")});
    QCOMPARE(run.status, 1);
    QCOMPARE(placesOf(run.out), (QStringList{"9:0:2", "13:1:1", "18:1:3", "25:2:2", "33:3:1",
                                             "35:3:2", "47:4:3", "49:4:4", "61:5:5", "63:0:0"}));
    QVERIFY2(run.out.contains(QStringLiteral("тема 1     !     !     !     +     +   География")),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("Замечаний: 10.")), qPrintable(run.out));
}

void CheckCommandTest::baseThatDoesNotLoad_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("words");
    QTest::newRow("byte-order mark") << 1
                                     << QByteArray("\xEF\xBB\xBF"
                                                   "5")
                                     << QStringList{"1:0:0", "1:0:0"} << QStringLiteral("BOM");
    QTest::newRow("answer with a stray character")
        << 14 << QByteArray("2;") << QStringList{"14:1:1"}
        << QStringLiteral("Invalid numeric input.");
    QTest::newRow("no topics") << 1 << QByteArray("0") << QStringList{"1:0:0", "2:0:0"}
                               << QStringLiteral("число тем 0");
    QTest::newRow("negative cost count")
        << 7 << QByteArray("-5") << QStringList{"7:0:0"} << QStringLiteral("число стоимостей -5");
}

void CheckCommandTest::baseThatDoesNotLoad() {
    // A base the game cannot load is reported on the line where the load stops, and why.
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, places);
    QFETCH(QString, words);
    DemoCopy demo;
    demo.setLine(line, text);
    demo.save();
    const ToolRun run = runCheckTool({demo.path("demo.txt")});
    QCOMPARE(run.status, 1);
    QCOMPARE(placesOf(run.out), places);
    QVERIFY2(run.out.contains(words), qPrintable(run.out));
}

void CheckCommandTest::textShowsTextBoxesAndNotes() {
    // --text shows a question as the game does: a text box where its shape stands, the notes after
    // the last paragraph, each opened by its mark.
    BaseFolder folder;
    const QString question = folder.write(
        "q.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Question{\\super\\chftn}"
                 "{\\footnote\\pard{\\super\\chftn} A note.}\\par"
                 "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt Boxed\\par}}"
                 "{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext Boxed\\par}}}}Answers\\par}");
    const ToolRun run = runCheckTool({QStringLiteral("--text"), question});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Question1\nBoxed\nAnswers\n1 A note.\n"));
}

void CheckCommandTest::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("option without its file") << QStringList{"--text"};
    QTest::newRow("two bases") << QStringList{"a.txt", "b.txt"};
    QTest::newRow("unknown option alone") << QStringList{"--help"};
}

void CheckCommandTest::wrongUsage() {
    // Anything but a base, --dump BASE or --text FILE is wrong usage, status 2.
    QFETCH(QStringList, arguments);
    QProcess process;
    process.start(QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel-check" ZORVANDEL_EXE_SUFFIX),
                  arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().startsWith("usage: "));
}

void CheckCommandTest::internalProgramMissing() {
    // Without its internal program the checker names the program it could not start, status 2.
    const QStringList arguments{"base.txt"};
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("zorvandel-check" ZORVANDEL_EXE_SUFFIX));
    QVERIFY(QFile::copy(
        QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel-check" ZORVANDEL_EXE_SUFFIX), alone));
    QProcess process;
    process.start(alone, arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    // The checker looks beside its real location, which is where a symbolic link leads.
    const QString missing = QDir::cleanPath(QFileInfo(dir.path()).canonicalFilePath() +
                                            QStringLiteral("/" ZORVANDEL_CHECK_BASE_PATH));
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
#ifdef Q_OS_WIN
    // The reason is the system's own text, in the system's language.
    QVERIFY2(said.startsWith(QStringLiteral("zorvandel-check: cannot start %1: ")
                                 .arg(QDir::toNativeSeparators(missing))),
             qPrintable(said));
#else
    QCOMPARE(said, QStringLiteral("zorvandel-check: cannot start %1: %2\n")
                       .arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT))));
#endif
}

void CheckCommandTest::textWithoutTheInternalProgram() {
    // --text runs in the checker itself, on Qt Core alone, so a checker copied alone still reads.
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("zorvandel-check" ZORVANDEL_EXE_SUFFIX));
    QVERIFY(QFile::copy(
        QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel-check" ZORVANDEL_EXE_SUFFIX), alone));
    const QString question = dir.filePath(QStringLiteral("q.rtf"));
    writeTestFile(question, "{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0\\par}");
    QProcess process;
    process.start(alone, {"--text", question});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("Да\n"));
}

QTEST_GUILESS_MAIN(CheckCommandTest)
#include "tst_checkcommand.moc"
