/*
 * Writes small question bases to disk, opens them with BaseModel::open and checks the resulting
 * model, the error text or the side effects. Table-driven tests pass a list of files to
 * writeFiles, or a single base text, and compare the outcome with expected strings. Loading goes
 * through the global Game object, so one test checks that both a successful and a failed open
 * leave it empty. Another counts how often the base file is opened, and it has to start counting
 * only after the file is written.
 */
#include "base_reading/io/Errors.h"
#include "fakes/ModelSummary.h"
#include "fakes/TestFiles.h"
#include "game/state/GameState.h"
#include "question_base/model/BaseModel.h"

#include <QDir>
#include <QTest>
#include <QTextDocument>

#ifndef Q_OS_WIN
#include "fakes/FileOpens.h"
#endif

namespace {

using Files = QList<std::pair<QString, QByteArray>>;

// "Вопрос" in bold, as a Windows word processor writes it.
const QByteArray BoldRtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                           "{\\b \\'c2\\'ee\\'ef\\'f0\\'ee\\'f1}\\par}";

// A base of one topic and the given costs, whose questions are named by the given lines.
QByteArray oneTopicBase(const QByteArray& topic, const QList<QByteArray>& questionLines) {
    // The number of question lines is also the number of costs, and each entry carries two file
    // lines, the name and the right answer. With {"a.txt\r\n2", "b.rtf\r\n3"} the lines after the
    // topic are 2, 10, 20, a.txt, 2, b.rtf, 3.
    QByteArray base = "1\r\n" + topic + "\r\n" + QByteArray::number(questionLines.size()) + "\r\n";
    for (qsizetype c = 1; c <= questionLines.size(); ++c)
        base += QByteArray::number(c * 10) + "\r\n";
    for (const QByteArray& line : questionLines)
        base += line + "\r\n";
    return base;
}

// Returns the path of base.txt whatever the list holds, so a list has to include an entry of that
// name for the open to find a base.
QString writeFiles(const BaseFolder& folder, const Files& files) {
    for (const auto& [name, content] : files)
        folder.write(name, content);
    return folder.path(QStringLiteral("base.txt"));
}

} // namespace

class BaseModelOpenTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data before its namesake and then calls the namesake once per
    // row, so the two names have to stay in step.
    void opensWhatTheGameReads_data();
    void opensWhatTheGameReads();
    void keepsThePicturesPixels();
    void aBaseTheLoaderStopsInNamesFileAndLine_data();
    void aBaseTheLoaderStopsInNamesFileAndLine();
    void leavesNoGameStateBehind();
    void readsTheBaseFileOnce_data();
    void readsTheBaseFileOnce();
};

void BaseModelOpenTest::opensWhatTheGameReads_data() {
    QTest::addColumn<Files>("files");
    // One string per item in the order topics, costs, questions. A question reads as right answer,
    // plain or rich, the text with "|" for a line break, then the picture size and the problem if
    // there are any.
    QTest::addColumn<QStringList>("described");
    const QByteArray picture = imageBytes(patternImage(3, 2), "BMP");

    QTest::newRow("Windows-1251 topic, plain and RTF questions")
        << Files{{"base.txt", oneTopicBase(windows1251(QStringLiteral("История")),
                                           {"a.txt\r\n2", "b.rtf\r\n3"})},
                 {"a.txt", windows1251(QStringLiteral("Кто?\r\n1) Пётр"))},
                 {"b.rtf", BoldRtf}}
        << QStringList{"topic История", "cost 10", "cost 20", "2 plain \"Кто?|1) Пётр\"",
                       "3 rich \"Вопрос\""};
    QTest::newRow("UTF-8 topic and question")
        << Files{{"base.txt", oneTopicBase(QStringLiteral("Ёлки и 日本").toUtf8(), {"a.txt\r\n4"})},
                 {"a.txt", QStringLiteral("Где растут ёлки?").toUtf8()}}
        << QStringList{"topic Ёлки и 日本", "cost 10", "4 plain \"Где растут ёлки?\""};
    // The base names only q/a.txt; the picture is found by swapping the extension in the same
    // folder.
    QTest::newRow("picture beside the question")
        << Files{{"base.txt", oneTopicBase("Pictures", {"q/a.txt\r\n1"})},
                 {"q/a.txt", "Look"},
                 {"q/a.bmp", picture}}
        << QStringList{"topic Pictures", "cost 10", "1 plain \"Look\" picture 3x2"};
    // On a case-sensitive file system "Questions\A.TXT" matches nothing literally, so both the
    // separator and the letter case must be resolved, for the picture as well.
    QTest::newRow("Windows-made names with backslashes and another letter case")
        << Files{{"base.txt", oneTopicBase("Names", {"Questions\\A.TXT\r\n2"})},
                 {"questions/a.txt", "Found"},
                 {"questions/a.bmp", picture}}
        << QStringList{"topic Names", "cost 10", "2 plain \"Found\" picture 3x2"};
    QTest::newRow("right answer outside 1..4 kept as read")
        << Files{{"base.txt", oneTopicBase("T", {"a.txt\r\n7"})}, {"a.txt", "Q"}}
        << QStringList{"topic T", "cost 10", "7 plain \"Q\""};
    // The broken slot must keep its place: if it were dropped, a.txt would move from cost 20 to
    // cost 10.
    QTest::newRow("missing question file stays as an empty slot with its problem")
        << Files{{"base.txt", oneTopicBase("T", {"gone.txt\r\n1", "a.txt\r\n2"})}, {"a.txt", "Q"}}
        << QStringList{"topic T", "cost 10", "cost 20",
                       "1 plain \"\" problem файл вопроса «gone.txt» не найден", "2 plain \"Q\""};
    QTest::newRow("question file that is a folder")
        << Files{{"base.txt", oneTopicBase("T", {"a.txt\r\n1"})}, {"a.txt", "@dir"}}
        << QStringList{"topic T", "cost 10",
                       "1 plain \"\" problem «a.txt» — папка, а не файл вопроса"};
    QTest::newRow("picture that is no bitmap")
        << Files{{"base.txt", oneTopicBase("T", {"a.txt\r\n1"})},
                 {"a.txt", "Q"},
                 {"a.bmp", "not a picture"}}
        << QStringList{"topic T", "cost 10",
                       "1 plain \"Q\" problem картинка «a.bmp» не откроется: Bitmap image is not "
                       "valid"};
    // Zero topics times two costs makes zero questions, so the file ends right after the costs 5
    // and 6.
    QTest::newRow("no topics: the costs are still the base's")
        << Files{{"base.txt", "0\r\n2\r\n5\r\n6\r\n"}} << QStringList{"cost 5", "cost 6"};
}

void BaseModelOpenTest::opensWhatTheGameReads() {
    // The model opens a base as the game reads it, and keeps a slot the game cannot show with its
    // problem in the checker's words.
    QFETCH(Files, files);
    QFETCH(QStringList, described);
    BaseFolder folder;
    const QString base = writeFiles(folder, files);
    const BaseModel model = BaseModel::open(base);
    QCOMPARE(describeAll(model), described);
    QCOMPARE(model.baseFile(), base);
}

void BaseModelOpenTest::keepsThePicturesPixels() {
    // A question's picture is the bitmap's pixels as the game shows them.
    BaseFolder folder;
    folder.write(QStringLiteral("a.txt"), "Q");
    folder.write(QStringLiteral("a.bmp"), imageBytes(patternImage(5, 4), "BMP"));
    const QString base =
        folder.write(QStringLiteral("base.txt"), oneTopicBase("T", {"a.txt\r\n1"}));
    const BaseModel model = BaseModel::open(base);
    // Both sides are converted to one format because the loaded image may store its pixels
    // differently from the pattern.
    QCOMPARE(model.question(1, 1).picture.convertToFormat(QImage::Format_RGB32),
             patternImage(5, 4).convertToFormat(QImage::Format_RGB32));
}

void BaseModelOpenTest::aBaseTheLoaderStopsInNamesFileAndLine_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters where a cost is due")
        << QByteArray("1\r\nT\r\n2\r\n10\r\nten\r\n")
        << QStringLiteral(", строка 5: Invalid numeric input");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xBF1"
    // would be read as one escape.
    QTest::newRow("byte-order mark before the topic count")
        << QByteArray("\xEF\xBB\xBF"
                      "1\r\nT\r\n")
        << QStringLiteral(", строка 1: Invalid numeric input");
    QTest::newRow("more topics than the game has room for")
        << QByteArray("101\r\n")
        << QStringLiteral(", строка 1: Слишком много тем в базе вопросов: 101 (не более 100)");
    QTest::newRow("no base file") << QByteArray("@none") << QStringLiteral(": File not found");
}

void BaseModelOpenTest::aBaseTheLoaderStopsInNamesFileAndLine() {
    // A base the game cannot load fails to open with the file, the line and the game's message.
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    BaseFolder folder;
    // For "@none" the path is built but nothing is written, and the expected message then has no
    // line number.
    const QString base = content == "@none" ? folder.path(QStringLiteral("base.txt"))
                                            : folder.write(QStringLiteral("base.txt"), content);
    try {
        BaseModel::open(base);
        QFAIL("the base opened");
    } catch (const GameFailure& failure) {
        QCOMPARE(failure.message(),
                 QStringLiteral("«%1»").arg(QDir::toNativeSeparators(base)) + message);
    }
}

void BaseModelOpenTest::leavesNoGameStateBehind() {
    // Opening borrows the game's state for its loader and leaves it at its start values.
    BaseFolder folder;
    folder.write(QStringLiteral("a.txt"), "Q");
    const QString good =
        folder.write(QStringLiteral("base.txt"), oneTopicBase("T", {"a.txt\r\n1"}));
    const QString bad = folder.write(QStringLiteral("bad.txt"), "1\r\nT\r\nx\r\n");
    BaseModel::open(good);
    QCOMPARE(Game.TopicCount, 0);
    QVERIFY(Game.BaseFile.isEmpty());
    QVERIFY(Game.Quests[1][1].TextFile.isEmpty());
    QVERIFY_THROWS_EXCEPTION(GameFailure, BaseModel::open(bad));
    QCOMPARE(Game.TopicCount, 0);
    QVERIFY(Game.QuestDir.isEmpty());
}

void BaseModelOpenTest::readsTheBaseFileOnce_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opens");
    QTest::newRow("questions") << oneTopicBase("T", {"a.txt\r\n1", "b.txt\r\n2"}) << true;
    QTest::newRow("costs without topics") << QByteArray("0\r\n2\r\n5\r\n6\r\n") << true;
    // Fails on the last line, where "x" stands for the right answer, so nearly the whole file has
    // been read by then.
    QTest::newRow("failing question line")
        << QByteArray("1\r\nT\r\n1\r\n10\r\na.txt\r\nx\r\n") << false;
    QTest::newRow("too many costs") << QByteArray("1\r\nT\r\n11\r\n") << false;
}

void BaseModelOpenTest::readsTheBaseFileOnce() {
    // Opening reads the base file once, also to name the line a failing load stopped on.
#ifdef Q_OS_WIN
    QSKIP("the opens of a file are counted by Linux's inotify");
#else
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    BaseFolder folder;
    folder.write(QStringLiteral("a.txt"), "Q");
    folder.write(QStringLiteral("b.txt"), "Q");
    const QString base = folder.write(QStringLiteral("base.txt"), content);
    // Created after the base is written, so that the opens made by the setup are not counted.
    FileOpens reads(base);
    QVERIFY(reads.watching());
    QString failure;
    try {
        BaseModel::open(base);
    } catch (const GameFailure& error) {
        failure = error.message();
    }
    QCOMPARE(failure.isEmpty(), opens);
    QVERIFY2(opens || failure.contains(QStringLiteral(", строка ")), qPrintable(failure));
    // Holds for failing rows too: the line number in their message has to come from the first
    // read, not from opening the file again to look for it.
    QCOMPARE(reads.count(), 1);
#endif
}

QTEST_GUILESS_MAIN(BaseModelOpenTest)
#include "tst_basemodel_open.moc"
