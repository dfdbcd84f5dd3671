/*
 * Saves question bases with BaseModel::save and checks the files on disk and what BaseModel::open
 * makes of them. Most tests build a model with smallModel, save it into an empty temporary folder,
 * take the question file names out of the written base with questionNames and then look at those
 * files or reopen the base. Round trips start from an opened base instead and compare summaries
 * before and after. A successful save makes the target the model's own base file, which is why the
 * tests that save twice to one path need no permission the second time.
 */
#include "base_reading/io/Errors.h"
#include "fakes/CheckTool.h"
#include "fakes/DiskFaults.h"
#include "fakes/ModelSummary.h"
#include "fakes/TestFiles.h"
#include "question_base/model/BaseModel.h"
#include "question_base/picture/Bitmap.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using Files = QList<std::pair<QString, QByteArray>>;

// The escapes are Windows-1251 bytes (c2 is "В", ee is "о"), and \fcharset204 marks the font as
// Cyrillic.
const QByteArray BoldRtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                           "{\\b \\'c2\\'ee\\'ef\\'f0\\'ee\\'f1}\\par}";

QByteArray fileBytes(const QString& path) {
    // A file that cannot be opened gives "@none" rather than empty bytes, so a missing file does
    // not pass for an empty one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "@none";
    return file.readAll();
}

// The question lines of a saved base: every other line after the costs.
QStringList questionNames(const QByteArray& base, int topics, int costs) {
    // Before the questions come the topic count, the topics, the cost count and the costs, so the
    // first name has index 2 + topics + costs: for 1 topic and 3 costs that is 6. The step of 2
    // passes over the right answers, and trimmed() drops the CR left by splitting at LF. Both
    // counts must match the file, since lines are indexed without a check.
    const QList<QByteArray> lines = base.split('\n');
    QStringList names;
    for (int k = 0; k < topics * costs; ++k)
        names.append(QString::fromLatin1(lines[2 + topics + costs + 2 * k]).trimmed());
    return names;
}

BaseModel smallModel(const QStringList& topics, const QList<int>& costs) {
    // Positions count from 1, so inserting at count + 1 appends. Topics and costs go in first
    // because the question slots addressed below exist only for a topic and cost already present.
    BaseModel model;
    for (const QString& topic : topics)
        model.insertTopic(model.topicCount() + 1, topic);
    for (int cost : costs)
        model.insertCost(model.costCount() + 1, cost);
    for (int r = 1; r <= model.topicCount(); ++r) {
        for (int c = 1; c <= model.costCount(); ++c) {
            BaseQuestion& question = model.question(r, c);
            question.text->setPlainText(QStringLiteral("Вопрос %1.%2").arg(r).arg(c));
            // Keeps the answer within 1..4 and varies it between neighbours: slot 1.1 gets 3, 1.2
            // gets 4 and 1.3 gets 1, so mixed-up slots show in a comparison.
            question.rightAnswer = (r + c) % 4 + 1;
        }
    }
    return model;
}

// Clears the rich flag along with the new text, because that flag helps decide between .txt and
// .rtf on saving.
void setPlain(BaseQuestion& question, const QString& text) {
    question.text->setPlainText(text);
    question.rich = false;
}

} // namespace

class BaseModelSaveTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsTheBase_data();
    void roundTripKeepsTheBase();
    void demoBaseRoundTrips();
    void baseFileEncodingFollowsTheTopics_data();
    void baseFileEncodingFollowsTheTopics();
    void questionFilesHaveAsciiNamesAndKeepTheirKind();
    void questionFilesAreNamedAfterTopicAndCost();
    void plainTextIsWrittenAsTheGameReadsIt_data();
    void plainTextIsWrittenAsTheGameReadsIt();
    void picturesBecomeBitmapsThatFit_data();
    void picturesBecomeBitmapsThatFit();
    void transparentPartsOfAPictureBecomeWhite();
    void anotherBaseIsReplacedOnlyWhenAllowed_data();
    void anotherBaseIsReplacedOnlyWhenAllowed();
    void filesNoLongerNamedGoOnlyIfTheSaveMadeThem();
    void unchangedFilesAreNotRewritten();
    void topicThatBreaksItsLineIsRefused();
};

void BaseModelSaveTest::roundTripKeepsTheBase_data() {
    QTest::addColumn<Files>("files");
    const QByteArray picture = imageBytes(patternImage(7, 5), "BMP");
    // The first argument carries the topic count and the topics. Two costs are fixed here, so the
    // second argument needs two questions per topic: the UTF-8 row has 2 topics and therefore 4
    // questions.
    const auto base = [](const QByteArray& topics, const QByteArray& questions) {
        return topics + "2\r\n10\r\n20\r\n" + questions;
    };
    QTest::newRow("Windows-1251, plain") << Files{
        {"base.txt",
         base(windows1251(QStringLiteral("1\r\nПогода\r\n")), "a.txt\r\n1\r\nb.txt\r\n4\r\n")},
        {"a.txt", windows1251(QStringLiteral("Идёт ли дождь?\r\n\r\n1) Да\r\n2) Нет\r\n"))},
        {"b.txt", windows1251(QStringLiteral("Ветер — это…"))}};
    QTest::newRow("UTF-8, plain with characters beyond Windows-1251")
        << Files{{"base.txt", base(QStringLiteral("2\r\nСтраны\r\n日本\r\n").toUtf8(),
                                   "a.txt\r\n2\r\nb.txt\r\n3\r\nc.txt\r\n4\r\nd.txt\r\n1\r\n")},
                 {"a.txt", QStringLiteral("Столица 日本?").toUtf8()},
                 {"b.txt", "plain ASCII"},
                 {"c.txt", QStringLiteral("Ελλάδα").toUtf8()},
                 {"d.txt", QStringLiteral("\u00a0non-breaking\ttab").toUtf8()}};
    // The same RTF stands in both slots and only b has a bitmap beside it, so a picture given to
    // the wrong slot would show.
    QTest::newRow("RTF with and without pictures")
        << Files{{"base.txt", base("1\r\nRTF\r\n", "a.rtf\r\n2\r\nb.rtf\r\n3\r\n")},
                 {"a.rtf", BoldRtf},
                 {"b.rtf", BoldRtf},
                 {"b.bmp", picture}};
    QTest::newRow("plain with a picture, Windows-made names")
        << Files{{"base.txt", base("1\r\nNames\r\n", "Q\\A.TXT\r\n2\r\nQ\\b.Txt\r\n3\r\n")},
                 {"q/a.txt", "with picture"},
                 {"q/a.bmp", picture},
                 {"q/b.txt", "without"}};
    // Both slots read one source file, and after the save each must still have its text and
    // answer.
    QTest::newRow("the same question in two slots") << Files{
        {"base.txt", base("1\r\nTwice\r\n", "a.txt\r\n2\r\na.txt\r\n2\r\n")}, {"a.txt", "same"}};
}

void BaseModelSaveTest::roundTripKeepsTheBase() {
    // Open, save and open again gives the same topics, costs, answers, texts and pictures, and
    // the saved base passes the checker.
    QFETCH(Files, files);
    BaseFolder source;
    for (const auto& [name, content] : files)
        source.write(name, content);
    const BaseModel opened = BaseModel::open(source.path(QStringLiteral("base.txt")));
    QTemporaryDir target;
    const QString saved = target.filePath(QStringLiteral("saved.txt"));
    // The save runs on a clone because opened is const and is still needed as the reference for
    // the comparison.
    BaseModel(opened.clone()).save(saved);
    QCOMPARE(summaryOf(BaseModel::open(saved)), summaryOf(opened));
    const ToolRun check = runCheckTool({saved});
    QVERIFY2(check.status == 0, qPrintable(check.out));
}

void BaseModelSaveTest::demoBaseRoundTrips() {
    // The demo base saved by the model opens as it was and plays clean.
    const BaseModel demo =
        BaseModel::open(QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt"));
    // The save goes to a temporary folder, so the demo base in the source tree stays as it is.
    QTemporaryDir target;
    const QString saved = target.filePath(QStringLiteral("demo.txt"));
    BaseModel copy = demo.clone();
    copy.save(saved);
    QCOMPARE(copy.baseFile(), saved);
    QCOMPARE(summaryOf(BaseModel::open(saved)), summaryOf(demo));
    const ToolRun check = runCheckTool({saved});
    QVERIFY2(check.status == 0, qPrintable(check.out));
}

void BaseModelSaveTest::baseFileEncodingFollowsTheTopics_data() {
    QTest::addColumn<QStringList>("topics");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("Russian topics") << QStringList{"История", "Ёж"} << "windows-1251";
    QTest::newRow("one topic beyond Windows-1251") << QStringList{"История", "日本"} << "utf-8";
    // In Windows-1251 "Рџ" is the bytes D0 9F, which in UTF-8 are the single letter "П". That one
    // topic turns the whole file to UTF-8, "История" included.
    QTest::newRow("Windows-1251 bytes that read as UTF-8")
        << QStringList{"История", "Рџ"} << "utf-8";
    // ASCII has the same bytes in both encodings, so this row fixes the content but cannot tell
    // the two apart.
    QTest::newRow("ASCII only") << QStringList{"Rivers"} << "windows-1251";
}

void BaseModelSaveTest::baseFileEncodingFollowsTheTopics() {
    // The base file is Windows-1251 when every topic fits it, otherwise UTF-8, with CR LF ends.
    QFETCH(QStringList, topics);
    QFETCH(QString, encoding);
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("base.txt"));
    smallModel(topics, {10}).save(path);
    const QByteArray bytes = fileBytes(path);
    QByteArray expected = QByteArray::number(topics.size()) + "\r\n";
    for (const QString& topic : topics)
        expected += (encoding == u"utf-8" ? topic.toUtf8() : windows1251(topic)) + "\r\n";
    // After the topics come the cost count 1 and the single cost 10.
    QVERIFY2(bytes.startsWith(expected + "1\r\n10\r\n"), bytes.constData());
    // Equal counts mean that no LF stands without a CR before it.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // The last topic is the one that decides the encoding in the mixed rows, so it is the one read
    // back.
    QCOMPARE(BaseModel::open(path).topic(topics.size()), topics.last());
}

void BaseModelSaveTest::questionFilesHaveAsciiNamesAndKeepTheirKind() {
    // Question files go under ASCII names into the base's own folder; plain text stays .txt,
    // formatted is .rtf, and the picture takes the name the game derives.
    BaseModel model = smallModel({"T"}, {10, 20, 30});
    model.question(1, 2).rich = true;
    model.question(1, 3).picture = patternImage(4, 4);
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("base.txt"));
    model.save(path);
    const QStringList names = questionNames(fileBytes(path), 1, 3);
    QCOMPARE(names, (QStringList{"base-questions/t-10.txt", "base-questions/t-20.rtf",
                                 "base-questions/t-30.txt"}));
    QVERIFY(fileBytes(target.filePath(names[1])).startsWith("{\\rtf1"));
    QCOMPARE(loadBitmap(target.filePath(QStringLiteral("base-questions/t-30.bmp"))).size(),
             QSize(4, 4));
    // The full listing also shows that the slots without a picture got no bitmap.
    QCOMPARE(QDir(target.filePath(QStringLiteral("base-questions"))).entryList(QDir::Files),
             (QStringList{"t-10.txt", "t-20.rtf", "t-30.bmp", "t-30.txt"}));
}

void BaseModelSaveTest::questionFilesAreNamedAfterTopicAndCost() {
    // A teacher recognises each file: its topic transliterated and its cost, numbered when two
    // questions would share a name, in a folder named after the base file.
    BaseModel model = smallModel({"Реки России", "Rivers & Lakes", "日本", "Реки России",
                                  "Щука, ёж и подъезд", QString(60, u'я')},
                                 {10, -5});
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("Викторина №1.txt"));
    model.save(path);
    const QString folder = QStringLiteral("viktorina-no1-questions/");
    QStringList expected;
    for (const char* stem : {"reki-rossii", "rivers-lakes", "q", "reki-rossii",
                             "shchuka-ezh-i-podezd", "yayayayayayayayayayayayayayayayayayayaya"})
        for (const char* cost : {"10", "minus5"})
            expected.append(folder + QString::fromLatin1(stem) + u'-' + QString::fromLatin1(cost));
    // With two costs per topic, the fourth topic holds entries 6 and 7. It repeats the first
    // topic, so its names get the number, which goes before the extension added below.
    for (int k : {6, 7})
        expected[k] += QStringLiteral("_2");
    for (QString& name : expected)
        name += QStringLiteral(".txt");
    QCOMPARE(questionNames(fileBytes(path), 6, 2), expected);
    // Reopening shows that the numbered names still lead to their own questions and not to those
    // of the first topic.
    QCOMPARE(summaryOf(BaseModel::open(path)), summaryOf(model));
}

void BaseModelSaveTest::plainTextIsWrittenAsTheGameReadsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rich");
    QTest::newRow("Russian in Windows-1251 with CR LF")
        << QStringLiteral("Кто?\n1) Он") << windows1251(QStringLiteral("Кто?\r\n1) Он")) << false;
    QTest::newRow("beyond Windows-1251 in UTF-8")
        << QStringLiteral("日本\n") << QStringLiteral("日本\r\n").toUtf8() << false;
    QTest::newRow("Windows-1251 bytes that read as UTF-8 go in UTF-8")
        << QStringLiteral("Рџ") << QStringLiteral("Рџ").toUtf8() << false;
    // The empty byte array is not compared. Written as plain text, these characters would be
    // opened as RTF and lose their literal form, so the question comes back rich with the same
    // text.
    QTest::newRow("text that the game would take for RTF goes as RTF")
        << QStringLiteral("{\\rtf1 not RTF}") << QByteArray() << true;
}

void BaseModelSaveTest::plainTextIsWrittenAsTheGameReadsIt() {
    // A plain question is saved as plain text that the game reads back as the same text.
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rich);
    BaseModel model = smallModel({"T"}, {10});
    setPlain(model.question(1, 1), text);
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("base.txt"));
    model.save(path);
    const QString name = questionNames(fileBytes(path), 1, 1).first();
    // For RTF only the text read back counts, not the exact markup.
    if (!rich)
        QCOMPARE(fileBytes(target.filePath(name)), bytes);
    const BaseModel reopened = BaseModel::open(path);
    QCOMPARE(reopened.question(1, 1).rich, rich);
    QCOMPARE(reopened.question(1, 1).text->toPlainText(), text);
}

void BaseModelSaveTest::picturesBecomeBitmapsThatFit_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("saved");
    const auto pattern = [](int width, int height, const char* format) {
        return imageBytes(patternImage(width, height), format);
    };
    // Qt reads GIF but does not write it: one red pixel, as the smallest GIF files are made.
    const QByteArray redGif = QByteArray::fromHex("47494638396101000100800000ff00000000002c00000000"
                                                  "010001000002024401003b");
    QTest::newRow("PNG") << pattern(30, 20, "PNG") << QSize(30, 20);
    QTest::newRow("JPEG") << pattern(30, 20, "JPG") << QSize(30, 20);
    QTest::newRow("GIF") << redGif << QSize(1, 1);
    // The limit itself still fits, so this picture keeps its size and its pixels.
    QTest::newRow("BMP exactly the largest") << pattern(1280, 1024, "BMP") << QSize(1280, 1024);
    // Only the width is over the limit: 1280 / 2560 is 0.5, and the same factor takes the height
    // from 1000 to 500.
    QTest::newRow("too wide") << pattern(2560, 1000, "PNG") << QSize(1280, 500);
    // Here the height sets the factor: 1024 / 2048 is 0.5, so the width goes from 100 to 50.
    QTest::newRow("too tall") << pattern(100, 2048, "PNG") << QSize(50, 1024);
}

void BaseModelSaveTest::picturesBecomeBitmapsThatFit() {
    // A picture from any format Qt reads is saved as a 24-bit bitmap that the game reads, scaled
    // down to fit 1280 x 1024.
    QFETCH(QByteArray, file);
    QFETCH(QSize, saved);
    QImage source;
    // The reference is the decoded file, not the pattern, because JPEG already changes pixels when
    // it is encoded.
    QVERIFY(source.loadFromData(file));
    BaseModel model = smallModel({"T"}, {10});
    model.question(1, 1).picture = source;
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("base.txt"));
    model.save(path);
    const QString name = questionNames(fileBytes(path), 1, 1).first();
    // Cutting the four characters of ".txt" leaves the stem that the picture shares with its
    // question.
    const QString bitmap = target.filePath(name.chopped(4) + QStringLiteral(".bmp"));
    const QByteArray bytes = fileBytes(bitmap);
    // Byte 28 of a bitmap file is the low byte of its bits per pixel: 14 bytes of file header,
    // then offset 14 in the info header.
    QCOMPARE(int(uchar(bytes[28])), 24);
    const QImage read = loadBitmap(bitmap);
    QCOMPARE(read.size(), saved);
    // Pixels are compared only when the size is unchanged, as scaling computes new ones.
    if (saved == source.size())
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                 source.convertToFormat(QImage::Format_RGB32));
}

void BaseModelSaveTest::transparentPartsOfAPictureBecomeWhite() {
    // A bitmap has no transparency: what was see-through shows the white of a page.
    QImage picture(2, 1, QImage::Format_ARGB32);
    // Transparent black: if the alpha were simply dropped, this pixel would be saved black, not
    // white. The opaque neighbour shows that other colours are left as they are.
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(200, 10, 20, 255));
    BaseModel model = smallModel({"T"}, {10});
    model.question(1, 1).picture = picture;
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("base.txt"));
    model.save(path);
    const QImage saved = BaseModel::open(path).question(1, 1).picture;
    QCOMPARE(QColor(saved.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(saved.pixel(1, 0)), QColor(200, 10, 20));
}

void BaseModelSaveTest::anotherBaseIsReplacedOnlyWhenAllowed_data() {
    QTest::addColumn<int>("answer"); // -1: no question asked, 0: refused, 1: allowed
    QTest::newRow("nobody to ask") << -1;
    QTest::newRow("refused") << 0;
    QTest::newRow("allowed") << 1;
}

void BaseModelSaveTest::anotherBaseIsReplacedOnlyWhenAllowed() {
    // A save over a base that is not the model's own asks first; without a yes it writes nothing.
    QFETCH(int, answer);
    BaseFolder folder;
    folder.write(QStringLiteral("a.txt"), "Q");
    const QString other =
        folder.write(QStringLiteral("base.txt"), "1\r\nT\r\n1\r\n5\r\na.txt\r\n1\r\n");
    // Taken after the setup has written its files, so any later difference comes from the save.
    const QMap<QString, QByteArray> before = snapshot(folder.dir.path());
    BaseModel model = smallModel({"Mine"}, {10});
    QStringList asked;
    // Stays empty for -1, which is how a caller with nobody to ask calls save.
    BaseModel::ReplaceQuestion question;
    if (answer >= 0)
        question = [&](const QString& existing) {
            asked.append(existing);
            return answer == 1;
        };
    if (answer == 1) {
        model.save(other, question);
        QCOMPARE(BaseModel::open(other).topic(1), QStringLiteral("Mine"));
    } else {
        QVERIFY_THROWS_EXCEPTION(SaveRefusedError, model.save(other, question));
        QCOMPARE(snapshot(folder.dir.path()), before);
    }
    // The question comes exactly once and names the file to be replaced, whether the answer is yes
    // or no.
    QCOMPARE(asked, answer >= 0 ? QStringList{other} : QStringList());
}

void BaseModelSaveTest::filesNoLongerNamedGoOnlyIfTheSaveMadeThem() {
    // Once the new base file is in place, the files of the previous save that it no longer names
    // are removed; files the save did not make stay.
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("base.txt"));
    // Lies in "questions", not in the "base-questions" folder that the save uses for this base.
    writeTestFile(target.filePath(QStringLiteral("questions/own.txt")), "hand-made");
    BaseModel model = smallModel({"T"}, {10, 20});
    model.question(1, 2).picture = patternImage(2, 2);
    model.save(path);
    const QStringList first = questionNames(fileBytes(path), 1, 2);

    // The topic and cost stay the same and only the text changes. The picture is still set, so the
    // second save has to move both the text file and its bitmap.
    setPlain(model.question(1, 2), QStringLiteral("changed"));
    model.save(path);
    const QStringList second = questionNames(fileBytes(path), 1, 2);
    QCOMPARE(second[0], first[0]);
    // Changed content goes under a new name, so the file that the old base names is not
    // overwritten while that base is still in place.
    QVERIFY(second[1] != first[1]);
    QVERIFY(QFile::exists(target.filePath(second[0])));
    QVERIFY(QFile::exists(target.filePath(second[1])));
    QVERIFY(!QFile::exists(target.filePath(first[1])));
    QVERIFY(!QFile::exists(target.filePath(first[1].chopped(4) + QStringLiteral(".bmp"))));
    QVERIFY(QFile::exists(target.filePath(QStringLiteral("questions/own.txt"))));
}

void BaseModelSaveTest::unchangedFilesAreNotRewritten() {
    // A question whose file already holds the same bytes is not written again.
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("base.txt"));
    BaseModel model = smallModel({"T"}, {10});
    model.save(path);
    const QString question = target.filePath(questionNames(fileBytes(path), 1, 1).first());
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(question);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The answer was 3 and is kept in the base file, so the base changes while the question file's
    // bytes stay the same.
    model.question(1, 1).rightAnswer = 4;
    model.save(path);
    // A rewrite would bring the time up to today. Whole seconds are compared because file systems
    // differ in how finely they store times.
    QCOMPARE(QFileInfo(question).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

void BaseModelSaveTest::topicThatBreaksItsLineIsRefused() {
    // A topic that cannot stand on one line of the base file stops the save before any file.
    QTemporaryDir target;
    BaseModel model = smallModel({"One\nTwo"}, {10});
    try {
        model.save(target.filePath(QStringLiteral("base.txt")));
        QFAIL("the save went through");
    } catch (const GameFailure& failure) {
        QVERIFY2(failure.message().contains(QStringLiteral("«One\nTwo»")), failure.what());
    }
    // Not even an empty question folder may be left, so the topics have to be checked before
    // anything is created.
    QVERIFY(QDir(target.path()).isEmpty());
}

// Runs without a GUI application object, so no display is needed. The .moc include below supplies
// the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(BaseModelSaveTest)
#include "tst_basemodel_save.moc"
