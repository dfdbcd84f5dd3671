#include "base_reading/io/Errors.h"
#include "desktop/HandlerBoundary.h"
#include "fakes/GameFixture.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "game_window/controls/QuestionButton.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/WindowLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QTest>

namespace {

constexpr qsizetype FiftyMegabytes = 50 * 1024 * 1024;

// The window drawn once, as the screen would show it, so that painting runs on what was loaded.
void paintOnce(GameFixture& fixture) {
    const QImage frame = fixture.form->grab().toImage();
    QVERIFY(!frame.isNull());
}

} // namespace

class HostileBasesTest : public QObject {
    Q_OBJECT
private slots:
    void hugeLines_data();
    void hugeLines();
    void longNamesEverywhere();
    void absurdCounts_data();
    void absurdCounts();
    void lookupsFromOneListing_data();
    void lookupsFromOneListing();
};

void HostileBasesTest::hugeLines_data() {
    QTest::addColumn<QByteArray>("before"); // the base up to its huge line
    QTest::addColumn<QByteArray>("after");  // the base after it
    QTest::addColumn<QString>("failure");   // empty: the start succeeds
    QTest::addColumn<int>("hugeTopic");     // the topic whose name is the huge line, or 0
    QTest::addColumn<int>("hugeQuestion");  // the column whose file name is the huge line, or 0

    QTest::newRow("50 MB topic name")
        << QByteArray("2\r\n")
        << QByteArray("\r\nТема 2\r\n2\r\n10\r\n20\r\nq1\r\n1\r\nq2\r\n2\r\nq3\r\n3\r\nq4\r\n4\r\n")
        << QString() << 1 << 0;
    QTest::newRow("50 MB question file name")
        << QByteArray("1\r\nТема\r\n2\r\n10\r\n20\r\n") << QByteArray("\r\n1\r\nq2\r\n2\r\n")
        << QString() << 0 << 1;
    QTest::newRow("50 MB of words after a count")
        << QByteArray("1 ") << QByteArray("\r\nТема\r\n2\r\n10\r\n20\r\nq1\r\n1\r\nq2\r\n2\r\n")
        << QString() << 0 << 0;
    QTest::newRow("50 MB token where a count is due")
        << QByteArray("1\r\nТема\r\n") << QByteArray("\r\n")
        << QStringLiteral("Invalid numeric input.") << 0 << 0;
}

void HostileBasesTest::hugeLines() {
    // A line of any length is read whole or skipped whole: the lines after it keep their places,
    // and the game starts and paints its grid.
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, failure);
    QFETCH(int, hugeTopic);
    QFETCH(int, hugeQuestion);
    GameFixture fixture;
    const QString path = fixture.write(QStringLiteral("base/base.txt"),
                                       before + QByteArray(FiftyMegabytes, 'x') + after);

    fixture.chooseAndStart(path);

    if (!failure.isEmpty()) {
        QCOMPARE(fixture.desktop.failures(), QStringList{failure});
        QCOMPARE(Game.TopicCount, 1);
        QCOMPARE(Game.Topics[1], QStringLiteral("Тема"));
        return;
    }
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(Game.CostCount, 2);
    QCOMPARE((QList<int>{Game.Quests[1][1].Cost, Game.Quests[1][2].Cost}), (QList<int>{10, 20}));
    for (int topic = 1; topic <= Game.TopicCount; ++topic) {
        if (topic == hugeTopic)
            QCOMPARE(Game.Topics[topic].size(), FiftyMegabytes);
        else
            QVERIFY(Game.Topics[topic].startsWith(QStringLiteral("Тема")));
    }
    const int rows = Game.TopicCount;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= 2; ++column) {
            const TQuest& quest = Game.Quests[row][column];
            QCOMPARE(quest.RightAns, (row - 1) * 2 + column);
            QVERIFY(quest.PictureFile.isEmpty());
            if (row == 1 && column == hugeQuestion)
                QCOMPARE(quest.TextFile.size(), Game.QuestDir.size() + FiftyMegabytes);
            else
                QCOMPARE(quest.TextFile,
                         Game.QuestDir + QStringLiteral("q%1").arg((row - 1) * 2 + column));
            QVERIFY(GameLayout.QuestButtons[row][column]);
        }
    }
    paintOnce(fixture);
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

void HostileBasesTest::longNamesEverywhere() {
    // The largest base, 100 topics by 10 costs, with every topic and file name 10,000 characters
    // long, loads whole; a question whose name no file system takes reports why it cannot open.
    GameFixture fixture;
    QByteArray base = "100\r\n";
    const auto longName = [](int row, int column) {
        return QByteArray::number(row * 100 + column).rightJustified(10'000, 'n');
    };
    for (int row = 1; row <= MaxTopics; ++row)
        base += longName(row, 0) + "\r\n";
    base += "10\r\n";
    for (int column = 1; column <= MaxCosts; ++column)
        base += QByteArray::number(column) + "\r\n";
    for (int row = 1; row <= MaxTopics; ++row)
        for (int column = 1; column <= MaxCosts; ++column)
            base += longName(row, column) + "\r\n" + QByteArray::number(column % 4 + 1) + "\r\n";
    fixture.chooseAndStart(fixture.write(QStringLiteral("base/base.txt"), base));

    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(Game.TopicCount, MaxTopics);
    QCOMPARE(Game.CostCount, MaxCosts);
    for (int row = 1; row <= MaxTopics; ++row) {
        QCOMPARE(Game.Topics[row], QString::fromLatin1(longName(row, 0)));
        for (int column = 1; column <= MaxCosts; ++column) {
            const TQuest& quest = Game.Quests[row][column];
            QCOMPARE(quest.TextFile, Game.QuestDir + QString::fromLatin1(longName(row, column)));
            QVERIFY(quest.PictureFile.isEmpty());
            QCOMPARE(quest.RightAns, column % 4 + 1);
            QVERIFY(GameLayout.QuestButtons[row][column]->isVisibleTo(fixture.form.get()));
        }
    }
    paintOnce(fixture);

    QuestionButton* const button = GameLayout.QuestButtons[100][10];
    runHandler(applicationTitle(), [&] { fixture.form->ButtonClick(button); });
    QCOMPARE(fixture.desktop.failures(),
             QStringList{QStringLiteral("Cannot open file \"%1\". File name too long.")
                             .arg(Game.Quests[100][10].TextFile)});
    QCOMPARE(fixture.form->questionPanel()->title(), QStringLiteral("Вопрос №1"));
}

void HostileBasesTest::absurdCounts_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("failure"); // empty: the start succeeds
    QTest::addColumn<int>("topicCount");
    QTest::addColumn<int>("costCount");
    QTest::newRow("2147483647 topics")
        << QStringLiteral("2147483647\r\nТема\r\n1\r\n10\r\nq\r\n1")
        << QStringLiteral("Слишком много тем в базе вопросов: 2147483647 (не более 100)") << 3 << 4;
    QTest::newRow("2147483647 costs")
        << QStringLiteral("1\r\nТема\r\n2147483647\r\n10\r\nq\r\n1")
        << QStringLiteral("Слишком много стоимостей в базе вопросов: 2147483647 (не более 10)") << 1
        << 4;
    QTest::newRow("$7FFFFFFF topics")
        << QStringLiteral("$7FFFFFFF\r\nТема\r\n1\r\n10\r\nq\r\n1")
        << QStringLiteral("Слишком много тем в базе вопросов: 2147483647 (не более 100)") << 3 << 4;
    QTest::newRow("-2147483648 topics")
        << QStringLiteral("-2147483648\r\n1\r\n10") << QString() << -2147483647 - 1 << 1;
    QTest::newRow("$FFFFFFFF costs")
        << QStringLiteral("1\r\nТема\r\n$FFFFFFFF") << QString() << 1 << -1;
}

void HostileBasesTest::absurdCounts() {
    // A count the game has no room for is refused before anything is stored for it; a count
    // below 1 reads nothing and cannot be laid out.
    QFETCH(QString, lines);
    QFETCH(QString, failure);
    QFETCH(int, topicCount);
    QFETCH(int, costCount);
    GameFixture fixture;
    Game.TopicCount = 3;
    Game.CostCount = 4;
    fixture.chooseAndStart(fixture.write(QStringLiteral("base/base.txt"), lines.toUtf8()));

    QCOMPARE(fixture.desktop.failures(), failure.isEmpty() ? QStringList() : QStringList{failure});
    QCOMPARE(Game.TopicCount, topicCount);
    QCOMPARE(Game.CostCount, costCount);
    QCOMPARE(fixture.form->findChildren<QuestionButton*>().size(), 0);
    paintOnce(fixture);
}

void HostileBasesTest::lookupsFromOneListing_data() {
    QTest::addColumn<QStringList>("files");   // in the base's folder; "a -> b" is a link a to b
    QTest::addColumn<QString>("textFile");    // relative to the folder
    QTest::addColumn<QString>("pictureFile"); // relative to the folder, empty for none
    QTest::newRow("text and picture in another case") << QStringList{"Q1.RTF", "Q1.BMP"} << "Q1.RTF"
                                                      << "Q1.BMP";
    QTest::newRow("two spellings: the first by name")
        << QStringList{"q1.rtf", "q1.BMP", "Q1.bmp"} << "q1.rtf"
        << "Q1.bmp";
    QTest::newRow("picture linked to a file")
        << QStringList{"q1.rtf", "real.bmp", "q1.bmp -> real.bmp"} << "q1.rtf"
        << "q1.bmp";
    QTest::newRow("picture linked to nothing")
        << QStringList{"q1.rtf", "q1.bmp -> absent.bmp"} << "q1.rtf"
        << "";
    QTest::newRow("picture linked to a folder")
        << QStringList{"q1.rtf", "sub/", "q1.bmp -> sub"} << "q1.rtf"
        << "";
    QTest::newRow("picture that is a folder") << QStringList{"q1.rtf", "q1.bmp/"} << "q1.rtf"
                                              << "";
    QTest::newRow("no text, no picture") << QStringList{} << "q1.rtf"
                                         << "";
}

void HostileBasesTest::lookupsFromOneListing() {
    // Names are found in one listing of the base's folder just as the disk would answer each:
    // exact names first, then regardless of case, links followed, folders no pictures.
    QFETCH(QStringList, files);
    QFETCH(QString, textFile);
    QFETCH(QString, pictureFile);
    GameFixture fixture;
    const QString base =
        fixture.write(QStringLiteral("base/base.txt"), "1\r\nT\r\n1\r\n10\r\nq1.rtf\r\n1\r\n");
    const QDir folder = QFileInfo(base).absoluteDir();
    for (const QString& file : files) {
        const QStringList link = file.split(QStringLiteral(" -> "));
        if (link.size() == 2)
            QVERIFY(QFile::link(link[1], folder.filePath(link[0])));
        else if (file.endsWith(u'/'))
            QVERIFY(folder.mkpath(file));
        else
            fixture.write(QStringLiteral("base/") + file, "x");
    }
    Game.QuestDir = folder.path() + u'/';
    LoadQuests(base);
    QCOMPARE(Game.Quests[1][1].TextFile, Game.QuestDir + textFile);
    QCOMPARE(Game.Quests[1][1].PictureFile,
             pictureFile.isEmpty() ? QString() : Game.QuestDir + pictureFile);
}

QTEST_MAIN(HostileBasesTest)
#include "tst_hostile_bases.moc"
