/*
 * Checks how LoadQuests() turns a base file into the global Game state. Each test writes a base
 * into a temporary BaseFolder, loads it through load() or loadFailure(), and compares fields of
 * Game, either one by one or as the lines of baseState(). The base is a list of lines: topic
 * count, topics, cost count, costs, then a file name and a right answer for each question. As a
 * failed load leaves part of its values in Game, several tests set marker values or load an older
 * base first. init() puts a fresh state in place before each run.
 */
#include "base_reading/io/Errors.h"
#include "fakes/TestFiles.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Loads the base as the game does after it was chosen.
void load(const BaseFolder& folder, const QString& base) {
    Game.BaseFile = folder.path(base);
    Game.QuestDir = baseFolderOf(Game.BaseFile);
    LoadQuests(Game.BaseFile);
}

// The message of a failed load, or an empty string if it went through. Only GameFailure is caught;
// another exception fails the test. Game stays as the load left it, so that the caller can look at
// it.
QString loadFailure(const BaseFolder& folder, const QString& base) {
    try {
        load(folder, base);
    } catch (const GameFailure& failure) {
        return failure.message();
    }
    return QString();
}

// The loaded part of the game state that a 2 × 2 base reaches: the counts, the first two topics,
// and each question of rows and columns 1..2 as its file, cost, right answer and picture.
QStringList baseState() {
    // Topics and questions count from 1. A question line reads like "o11 5 4 o11.bmp", that is
    // file, cost, right answer and picture, and ends after the answer if there is no picture.
    QStringList state{QStringLiteral("topics %1").arg(Game.TopicCount), Game.Topics[1],
                      Game.Topics[2], QStringLiteral("costs %1").arg(Game.CostCount)};
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            const TQuest& quest = Game.Quests[r][c];
            QString text = QStringLiteral("%1 %2 %3")
                               .arg(QFileInfo(quest.TextFile).baseName())
                               .arg(quest.Cost)
                               .arg(quest.RightAns);
            if (!quest.PictureFile.isEmpty())
                text += u' ' + QFileInfo(quest.PictureFile).fileName();
            state << text;
        }
    }
    return state;
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the _data slots; a slot with a _data
// partner runs once for each of its rows.
class LoadQuestsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row. Without it, values from one load
    // would show up in the next, since Game is global.
    void init() { Game = GameState(); }
    void questionsInFileOrder();
    void failures_data();
    void failures();
    void openFailures_data();
    void openFailures();
    void failingLineKeepsWhatWasStored();
    void failingLineLeavesWhatWasReadBeforeIt_data();
    void failingLineLeavesWhatWasReadBeforeIt();
    void pictureNaming_data();
    void pictureNaming();
    void secondBaseDropsOldPicture();
    void windowsMadeNames_data();
    void windowsMadeNames();
    void oddlyShapedFiles_data();
    void oddlyShapedFiles();
    void questDir_data();
    void questDir();
};

void LoadQuestsTest::questionsInFileOrder() {
    // Question pairs come topic by topic and, within a topic, cost by cost; column c gets cost c.
    BaseFolder folder;
    // Two topics and three costs call for 2 * 3 = 6 pairs, here a.rtf to f.rtf.
    folder.write(
        "base.txt",
        "2\r\nИстория\r\nГеография\r\n3\r\n10\r\n20\r\n30\r\n"
        "a.rtf\r\n1\r\nb.rtf\r\n2\r\nc.rtf\r\n3\r\nd.rtf\r\n4\r\ne.rtf\r\n1\r\nf.rtf\r\n2\r\n");
    load(folder, "base.txt");
    QCOMPARE(Game.TopicCount, 2);
    QCOMPARE(Game.CostCount, 3);
    QCOMPARE(Game.Topics[1], QStringLiteral("История"));
    QCOMPARE(Game.Topics[2], QStringLiteral("География"));
    const QString names = "abcdef";
    const int answers[] = {1, 2, 3, 4, 1, 2};
    // k runs through the pairs as the file lists them. For k = 4, the file e.rtf, the place is 4 /
    // 3 + 1 = 2 and 4 % 3 + 1 = 2, so topic 2, cost 20 and right answer 1.
    for (int k = 0; k < 6; ++k) {
        const TQuest& quest = Game.Quests[k / 3 + 1][k % 3 + 1];
        QCOMPARE(quest.Topic, k / 3 + 1);
        QCOMPARE(quest.Cost, (k % 3 + 1) * 10);
        QCOMPARE(quest.TextFile, folder.path(QString(names[k]) + ".rtf"));
        QCOMPARE(quest.RightAns, answers[k]);
        QCOMPARE(quest.AnswerCount, 4);
        // The folder holds no bitmaps, so no question gets a picture.
        QCOMPARE(quest.PictureFile, QString());
    }
}

void LoadQuestsTest::failures_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // The topic count expected after the load: -7 is the value the test sets beforehand, so it
    // means that no count was stored.
    QTest::addColumn<int>("topicCount");
    QTest::newRow("byte order mark before the count") << QByteArray("\xEF\xBB\xBF"
                                                                    "1\nA\n")
                                                      << "Invalid numeric input" << -7;
    QTest::newRow("semicolon joined to the count")
        << QByteArray("5;\n") << "Invalid numeric input" << -7;
    // The empty line is taken as the question's file name, so "q.rtf" lands where the answer is
    // due and is no number. By then the topic count 1 has been stored.
    QTest::newRow("blank line before the first question shifts the pairs")
        << QByteArray("1\nA\n1\n10\n\nq.rtf\n1\n") << "Invalid numeric input" << 1;
    QTest::newRow("too many topics")
        << QByteArray("101\n") << "Слишком много тем в базе вопросов: 101 (не более 100)" << -7;
    // The largest 32-bit signed number still reads as a number and is turned down by the limit,
    // not as malformed input.
    QTest::newRow("largest topic count")
        << QByteArray("2147483647\n")
        << "Слишком много тем в базе вопросов: 2147483647 (не более 100)" << -7;
    // The topic count had passed its own check and been stored before the cost count was read,
    // hence 1 and not -7.
    QTest::newRow("too many costs")
        << QByteArray("1\nA\n11\n") << "Слишком много стоимостей в базе вопросов: 11 (не более 10)"
        << 1;
    // The limits themselves are allowed. The file ends after the cost count, and the lines missing
    // after it cause no failure.
    QTest::newRow("exactly 100 topics and 10 costs fit")
        << (QByteArray("100\n") + QByteArray("T\n").repeated(100) + "10\n") << QString() << 100;
}

void LoadQuestsTest::failures() {
    // A malformed line fails with its message; a count too large fails before it is stored.
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(int, topicCount);
    BaseFolder folder;
    folder.write("base.txt", content);
    // A count no base here contains, so that a stored value can be told from an untouched one.
    Game.TopicCount = -7;
    Game.CostCount = -7;
    QCOMPARE(loadFailure(folder, "base.txt"), message);
    QCOMPARE(Game.TopicCount, topicCount);
    // The stored counts differ from row to row, so only the limit is checked: a refused 11 must
    // not be left in the state.
    QVERIFY(Game.CostCount <= MaxCosts);
}

// Each row names a path that fails in a different way. "folder" and "plain.txt" are made by the
// test; the "absent" names are not.
void LoadQuestsTest::openFailures_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "absent.txt"
                                  << "File not found";
    QTest::newRow("missing folder") << "absent/base.txt"
                                    << "Invalid filename";
    QTest::newRow("a folder where the file is due") << "folder"
                                                    << "File access denied";
    // A path that runs through a file gives the same message as a missing folder.
    QTest::newRow("a file where a folder is due") << "plain.txt/base.txt"
                                                  << "Invalid filename";
}

void LoadQuestsTest::openFailures() {
    // A base that cannot be opened fails with the message of its system error and changes nothing.
    QFETCH(QString, base);
    QFETCH(QString, message);
    BaseFolder folder;
    QDir(folder.dir.path()).mkdir("folder");
    folder.write("plain.txt", "1\nA\n");
    // Set by hand, to show that a failed open leaves the count alone.
    Game.TopicCount = 3;
    QCOMPARE(loadFailure(folder, base), message);
    QCOMPARE(Game.TopicCount, 3);
}

void LoadQuestsTest::failingLineKeepsWhatWasStored() {
    // The load stops at the failing line: values read before it stay, later ones keep the old
    // load's.
    BaseFolder folder;
    // One topic with costs 5 and 6, and the right answer 4 for both questions; the new base below
    // gives other values, so that old and new can be told apart.
    folder.write("old.txt", "1\nOld\n2\n5\n6\nold1.rtf\n4\nold2.rtf\n4\n");
    // An empty bitmap is enough: the load only looks whether the file is there.
    folder.write("old2.bmp", "");
    load(folder, "old.txt");
    // Makes sure there is an old picture, or the last check of this test would prove nothing.
    QVERIFY(!Game.Quests[1][2].PictureFile.isEmpty());

    // Only the last line is bad, the answer of the second question, so the load fails as late as
    // it can.
    folder.write("new.txt", "1\nNew\n2\n7\n8\nnew1.rtf\n1\nnew2.rtf\nwrong\n");
    QCOMPARE(loadFailure(folder, "new.txt"), QStringLiteral("Invalid numeric input"));
    QCOMPARE(Game.Topics[1], QStringLiteral("New"));
    QCOMPARE(Game.Quests[1][1].TextFile, folder.path("new1.rtf"));
    QCOMPARE(Game.Quests[1][1].RightAns, 1);
    const TQuest& failed = Game.Quests[1][2];
    // The second question is a mix: its cost and file came before the bad answer and are new,
    // while its answer and picture are still the old base's. This pins the order of storing: cost
    // and file, then answer, then picture.
    QCOMPARE(failed.Cost, 8);
    QCOMPARE(failed.TextFile, folder.path("new2.rtf"));
    QCOMPARE(failed.RightAns, 4);
    QCOMPARE(failed.PictureFile, folder.path("old2.bmp"));
}

void LoadQuestsTest::failingLineLeavesWhatWasReadBeforeIt_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("state");
    // What baseState() shows of the old base when no question has been replaced: costs 5 and 6 and
    // the answer 4 throughout.
    const QStringList oldQuestions{"o11 5 4 o11.bmp", "o12 6 4 o12.bmp", "o21 5 4 o21.bmp",
                                   "o22 6 4 o22.bmp"};
    const QStringList newTopics{"topics 2", "NewA", "NewB"};
    // A sound beginning with 2 topics and the costs 7 and 8, to which rows add question lines.
    const QByteArray head = "2\nNewA\nNewB\n2\n7\n8\n";
    QTest::newRow("bad topic count changes nothing")
        << QByteArray("x\nNewA\n") << "Invalid numeric input"
        << QStringList{"topics 3", "OldA", "OldB", "costs 3"} + oldQuestions;
    // The topics have been replaced, but 11 costs are refused before the count is stored, so the
    // old 3 stays.
    QTest::newRow("too many costs keeps the topics")
        << QByteArray("2\nNewA\nNewB\n11\n")
        << "Слишком много стоимостей в базе вопросов: 11 (не более 10)"
        << newTopics + QStringList{"costs 3"} + oldQuestions;
    // The new cost count is stored before the costs are read. The first new cost, 7, was read as
    // well, yet the questions still show 5 and 6: a question gets its cost only when its own lines
    // are read.
    QTest::newRow("bad second cost keeps both counts")
        << QByteArray("2\nNewA\nNewB\n2\n7\nx\n") << "Invalid numeric input"
        << newTopics + QStringList{"costs 2"} + oldQuestions;
    // The first question takes the new file and cost 7, and keeps the old answer 4 and picture
    // o11.bmp.
    QTest::newRow("bad first answer gives its question the file and cost")
        << head + "n11.rtf\nx\n"
        << "Invalid numeric input"
        << newTopics + QStringList{"costs 2", "n11 7 4 o11.bmp", "o12 6 4 o12.bmp",
                                   "o21 5 4 o21.bmp", "o22 6 4 o22.bmp"};
    // Three questions are complete and have lost their pictures, as no n*.bmp exists. The fourth
    // stops at its answer and keeps o22.bmp.
    QTest::newRow("bad last answer keeps the questions before it")
        << head + "n11.rtf\n1\nn12.rtf\n2\nn21.rtf\n3\nn22.rtf\nx\n"
        << "Invalid numeric input"
        << newTopics + QStringList{"costs 2", "n11 7 1", "n12 8 2", "n21 7 3", "n22 8 4 o22.bmp"};
}

void LoadQuestsTest::failingLineLeavesWhatWasReadBeforeIt() {
    // A failing line leaves in the game exactly what was read before it, and the old base's
    // values where the load did not come.
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QStringList, state);
    BaseFolder folder;
    // The old base is larger than the new ones, 3 topics by 3 costs, so that counts left over from
    // it can be recognised.
    QByteArray old = "3\nOldA\nOldB\nOldC\n3\n5\n6\n9\n";
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QString name = QStringLiteral("o%1%2").arg(r).arg(c);
            // Each old question has a picture, so a line of the state also shows whether the load
            // reached the picture.
            folder.write(name + ".bmp", "BM");
            old += name.toUtf8() + ".rtf\n4\n";
        }
    }
    folder.write("old.txt", old);
    load(folder, "old.txt");
    folder.write("new.txt", content);
    QCOMPARE(loadFailure(folder, "new.txt"), message);
    QCOMPARE(baseState(), state);
}

void LoadQuestsTest::pictureNaming_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("picture");
    QTest::newRow("rtf with its bitmap") << "q1.rtf" << QStringList{"q1.bmp"} << "q1.bmp";
    QTest::newRow("txt with its bitmap") << "q1.txt" << QStringList{"q1.bmp"} << "q1.bmp";
    // "q1.html" less four characters is "q1.", and ".bmp" after it makes two dots.
    QTest::newRow("five-letter extension keeps a dot")
        << "q1.html" << QStringList{"q1..bmp"} << "q1..bmp";
    // The space counts as one of the four characters, so "q1." remains. Both bitmaps exist, which
    // shows that the name with two dots is the one chosen.
    QTest::newRow("space after the name")
        << "q1.rtf " << QStringList{"q1.bmp", "q1..bmp"} << "q1..bmp";
    // A name shorter than four characters leaves nothing before ".bmp".
    QTest::newRow("short name looks for .bmp") << "q1" << QStringList{".bmp"} << ".bmp";
    QTest::newRow("no bitmap, no picture") << "q1.rtf" << QStringList{} << "";
    // Writing "q1.bmp/inside" creates a folder named q1.bmp, so the name exists but is no file.
    QTest::newRow("a folder is no picture") << "q1.rtf" << QStringList{"q1.bmp/inside"} << "";
    QTest::newRow("picture in a subfolder")
        << "sub/q1.rtf" << QStringList{"sub/q1.bmp"} << "sub/q1.bmp";
}

void LoadQuestsTest::pictureNaming() {
    // The picture is the name less its last four characters plus ".bmp", if that is a file.
    QFETCH(QString, name);
    QFETCH(QStringList, files);
    QFETCH(QString, picture);
    BaseFolder folder;
    for (const QString& file : files)
        folder.write(file, "BM");
    // Smallest base with a question: one topic, one cost, one pair.
    folder.write("base.txt", "1\nT\n1\n10\n" + name.toUtf8() + "\n2\n");
    load(folder, "base.txt");
    QCOMPARE(Game.Quests[1][1].TextFile, folder.path(name));
    // The file name is kept as written, even with the space at its end.
    QCOMPARE(Game.Quests[1][1].PictureFile, picture.isEmpty() ? QString() : folder.path(picture));
}

void LoadQuestsTest::secondBaseDropsOldPicture() {
    // A picture is looked for at each load: a base without it clears the question's picture.
    BaseFolder first;
    first.write("q.bmp", "BM");
    first.write("base.txt", "1\nT\n1\n10\nq.rtf\n1\n");
    load(first, "base.txt");
    QCOMPARE(Game.Quests[1][1].PictureFile, first.path("q.bmp"));
    // Same file names in another folder, and Game is not reset in between, so a picture left from
    // the first load would show here.
    BaseFolder second;
    second.write("base.txt", "1\nT\n1\n10\nq.rtf\n1\n");
    load(second, "base.txt");
    QCOMPARE(Game.Quests[1][1].PictureFile, QString());
}

void LoadQuestsTest::windowsMadeNames_data() {
    // The line as raw bytes, since the rows differ in encoding as well as in spelling.
    QTest::addColumn<QByteArray>("nameLine");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("textFile");    // as found, relative to the base's folder
    QTest::addColumn<QString>("pictureFile"); // as found, empty for none
    QTest::newRow("backslash as separator") << QByteArray("sub\\q1.rtf") << "T"
                                            << "sub/q1.rtf"
                                            << "sub/q1.bmp";
    // The files on disk have names in small letters, and the state is expected to hold the names
    // as they are on disk.
    QTest::newRow("other letter case") << QByteArray("SUB\\Q1.RTF") << "T"
                                       << "sub/q1.rtf"
                                       << "sub/q1.bmp";
    QTest::newRow("windows-1251 name") << windows1251("вопрос.rtf") << "T"
                                       << "вопрос.rtf"
                                       << "вопрос.bmp";
    QTest::newRow("windows-1251 name in capitals") << windows1251("ВОПРОС.RTF") << "T"
                                                   << "вопрос.rtf"
                                                   << "вопрос.bmp";
    // The same name as above in UTF-8: a base may use either encoding, and both must reach the
    // same file.
    QTest::newRow("utf-8 name") << QByteArray("вопрос.rtf") << "T"
                                << "вопрос.rtf"
                                << "вопрос.bmp";
    QTest::newRow("windows-1251 topic") << QByteArray("q1.rtf") << "Тема"
                                        << "q1.rtf"
                                        << "q1.bmp";
    // The picture is named after the line as written: "q1.rtf " gives "q1..bmp".
    QTest::newRow("space after the file") << QByteArray("q1.rtf ") << "T"
                                          << "q1.rtf"
                                          << "";
    // The text file is found without the ending, but the picture is not: "q1.rtf. ." less four
    // characters is "q1.rt", and there is no q1.rt.bmp.
    QTest::newRow("full stops and spaces after the file") << QByteArray("q1.rtf. .") << "T"
                                                          << "q1.rtf"
                                                          << "";
    // Here the picture is found, because the line still ends in ".RTF" and the full stop and space
    // belong to the folder.
    QTest::newRow("full stop and space after a folder, backslash, capitals")
        << QByteArray("SUB. \\Q1.RTF") << "T"
        << "sub/q1.rtf"
        << "sub/q1.bmp";
    // The last four characters are "RTF" and the space, so the picture's name would end in two
    // dots, and no such file exists.
    QTest::newRow("space after the folder and the file, forward slash, capitals")
        << windows1251("ПАПКА /ВОПРОС.RTF ") << "T"
        << "папка/вопрос.rtf"
        << "";
    // With the spaces taken off, no name would be left, so the path keeps the line as written and
    // no picture is set.
    QTest::newRow("name of only spaces names nothing") << QByteArray("   ") << "T"
                                                       << "   "
                                                       << "";
    QTest::newRow("name of only full stops names nothing") << QByteArray("...") << "T"
                                                           << "..."
                                                           << "";
}

void LoadQuestsTest::windowsMadeNames() {
    // Bases written on Windows work unchanged: code page, backslashes, letter case, and spaces
    // and full stops at the end of a file or folder name, which Windows ignores.
    QFETCH(QByteArray, nameLine);
    QFETCH(QString, topic);
    QFETCH(QString, textFile);
    QFETCH(QString, pictureFile);
    BaseFolder folder;
    // The same files exist in each row, so a wrong match would find another file instead of
    // nothing.
    for (const QString& onDisk :
         QStringList{"q1.rtf", "sub/q1.rtf", "вопрос.rtf", "папка/вопрос.rtf"}) {
        folder.write(onDisk, "text");
        // Copied first, since replace() changes the string it is called on.
        folder.write(QString(onDisk).replace(".rtf", ".bmp"), "BM");
    }
    // Lines end in CR LF and the topic is in Windows-1251, as a Windows program would have saved
    // them; only the name line brings its own encoding.
    folder.write("base.txt",
                 "1\r\n" + windows1251(topic) + "\r\n1\r\n10\r\n" + nameLine + "\r\n1\r\n");
    load(folder, "base.txt");
    QCOMPARE(Game.Topics[1], topic);
#ifdef Q_OS_WIN
    // Windows itself finds the file by the name as the base gives it, in any letter case.
    const auto sameFile = [](const QString& found, const QString& expected) {
        // The canonical path resolves both spellings to the file itself. It is empty for a file
        // that does not exist, so two names that reach nothing compare as equal.
        return QString::compare(QFileInfo(found).canonicalFilePath(),
                                QFileInfo(expected).canonicalFilePath(), Qt::CaseInsensitive) == 0;
    };
    QVERIFY2(sameFile(Game.Quests[1][1].TextFile, folder.path(textFile)),
             qPrintable(Game.Quests[1][1].TextFile));
    // Checked by itself, because a question without a picture has no path to compare.
    QCOMPARE(Game.Quests[1][1].PictureFile.isEmpty(), pictureFile.isEmpty());
    if (!pictureFile.isEmpty())
        QVERIFY2(sameFile(Game.Quests[1][1].PictureFile, folder.path(pictureFile)),
                 qPrintable(Game.Quests[1][1].PictureFile));
#else
    QCOMPARE(Game.Quests[1][1].TextFile, folder.path(textFile));
    QCOMPARE(Game.Quests[1][1].PictureFile,
             pictureFile.isEmpty() ? QString() : folder.path(pictureFile));
#endif
}

void LoadQuestsTest::oddlyShapedFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("topics");
    QTest::addColumn<int>("costs");
    QTest::addColumn<QString>("firstTopic");
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << "";
    // With no LF the whole file is the first line. Its count 2 is read, and nothing is left for
    // the topics and the cost count.
    QTest::newRow("lines ending in CR only are one line")
        << QByteArray("2\rA\rB\r3\r1\r2\r3\r") << 2 << 0 << "";
    // Blank lines before a number are passed over, unlike a blank line where a file name is due.
    QTest::newRow("blank lines before the counts")
        << QByteArray("\n\n1\nA\n\n\n0\n") << 1 << 0 << "A";
    // The count stays 3 although only one topic follows.
    QTest::newRow("file ends early") << QByteArray("3\nA\n") << 3 << 0 << "A";
    // No topics are read for a negative count, so the next line is already the cost count.
    QTest::newRow("negative topic count still reads costs")
        << QByteArray("-2\n2\n5\n6\n") << -2 << 2 << "";
    // The topic ends before the 0x1A byte, and the cost count on the line after it is still
    // expected as 2.
    QTest::newRow("ctrl-z ends the file") << QByteArray("1\nA\x1a\n2\n5\n6\n") << 1 << 2 << "A";
}

void LoadQuestsTest::oddlyShapedFiles() {
    // Short, empty and oddly ended files load without a message, missing values reading as 0 or
    // empty.
    QFETCH(QByteArray, content);
    QFETCH(int, topics);
    QFETCH(int, costs);
    QFETCH(QString, firstTopic);
    BaseFolder folder;
    folder.write("base.txt", content);
    // An empty string means that the load raised no failure; the values are worth checking only
    // then.
    QCOMPARE(loadFailure(folder, "base.txt"), QString());
    QCOMPARE(Game.TopicCount, topics);
    QCOMPARE(Game.CostCount, costs);
    QCOMPARE(Game.Topics[1], firstTopic);
}

// The rows are only strings: the paths need not exist on the machine that runs the test.
void LoadQuestsTest::questDir_data() {
    QTest::addColumn<QString>("baseFile");
    QTest::addColumn<QString>("questDir");
    QTest::newRow("nothing chosen") << ""
                                    << "";
    // The folder keeps its last separator, so a file name can be put straight after it.
    QTest::newRow("file in a folder") << "/home/teacher/quiz/base.txt"
                                      << "/home/teacher/quiz/";
    // A bare file name gives an empty folder, the same as when nothing is chosen.
    QTest::newRow("no separator") << "base.txt"
                                  << "";
}

void LoadQuestsTest::questDir() {
    // The question folder is the base file's path up to and including its last separator.
    QFETCH(QString, baseFile);
    QFETCH(QString, questDir);
    QCOMPARE(baseFolderOf(baseFile), questDir);
}

// Runs the tests without a GUI application. The .moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(LoadQuestsTest)
#include "tst_loadquests.moc"
