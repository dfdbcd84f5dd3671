/*
 * Feeds damaged, lying or oversized pictures and question texts to the game and checks that it
 * reports one failure and keeps what it showed before. The helpers build the bytes, the sparse
 * files and the base file; the data slots turn them into rows, which the test slots play through a
 * GameFixture. Order matters: a hostile team picture has to be in place before chooseAndStart(),
 * while a hostile question is opened after a good one, so that there is something to keep. The
 * last test is the opposite case, a strange RTF text that still has to open.
 */
#include "desktop/HandlerBoundary.h"
#include "fakes/GameFixture.h"
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/QuestionButton.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/QuestionText.h"
#include "game_window/window/WindowLayout.h"
#include "question_base/question/QuestionFile.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTest>
#include <QTextEdit>
#include <QtEndian>

namespace {

// The file and information headers of an uncompressed Windows bitmap, without its pixels.
QByteArray bitmapHeaders(qint32 width, qint32 height, quint16 bitsPerPixel = 24) {
    // A row of pixels is padded to a multiple of 4 bytes: 100 pixels of 24 bits are 2400 bits, so
    // (2400 + 31) / 32 * 4 = 300 bytes. The array starts zeroed, so the fields not set below,
    // compression among them, stay 0, which means uncompressed.
    QByteArray bytes(54, '\0');
    char* const data = bytes.data();
    const quint32 stride = (quint32(width) * bitsPerPixel + 31) / 32 * 4;
    data[0] = 'B';
    data[1] = 'M';
    // The arithmetic is 32-bit and wraps for huge pictures: 60000 x 60000 needs 10,800,000,054
    // bytes, more than this field can hold.
    qToLittleEndian<quint32>(54 + stride * quint32(qAbs(height)), data + 2);
    qToLittleEndian<quint32>(54, data + 10);
    qToLittleEndian<quint32>(40, data + 14);
    qToLittleEndian<qint32>(width, data + 18);
    qToLittleEndian<qint32>(height, data + 22);
    qToLittleEndian<quint16>(1, data + 26);
    qToLittleEndian<quint16>(bitsPerPixel, data + 28);
    return bytes;
}

// Writes content below the fixture's program folder and then stretches the file to size
// without writing the rest, so that a file of any length costs nothing.
QString writeSparse(const GameFixture& fixture, const QString& relativePath,
                    const QByteArray& content, qint64 size) {
    // The size must not be below the content's length, or resize() would cut the content; the
    // bytes added after it read as zeros.
    const QString path = fixture.write(relativePath, content);
    QFile file(path);
    if (!file.resize(size))
        qFatal("cannot stretch %s", qPrintable(path));
    return path;
}

// A base of one topic whose questions are the given files of the folder base/.
QString writeBaseOf(const GameFixture& fixture, const QStringList& questionFiles) {
    // For good.txt and bad.txt the lines are 1, Тема, 2, 10, 20, good.txt, 1, bad.txt, 1: the
    // count, then a number for each question, then each file name followed by 1. The count has to
    // agree with the number of files listed.
    QByteArray base = "1\r\nТема\r\n" + QByteArray::number(questionFiles.size()) + "\r\n";
    for (qsizetype column = 1; column <= questionFiles.size(); ++column)
        base += QByteArray::number(column * 10) + "\r\n";
    for (const QString& file : questionFiles)
        base += file.toUtf8() + "\r\n1\r\n";
    return fixture.write(QStringLiteral("base/base.txt"), base);
}

// True when the answer group of each team holds exactly four choices. One group with another count
// makes it false, so a negated check does not prove that all the groups are empty.
bool choicesOffered(const TForm1& form) {
    for (int team = 1; team <= TeamCount; ++team)
        if (form.answerGroup(team)->count() != 4)
            return false;
    return true;
}

// Selects both the file that gets the hostile bytes and the moment they are read: a team picture
// at the start, a question picture when its question opens.
enum class Place { TeamPicture, QuestionPicture };

// Compared with the reported failures as whole strings, so a change of wording in the game has to
// be repeated here.
const QString InvalidBitmap = QStringLiteral("Bitmap image is not valid.");
const QString FailedToLoad = QStringLiteral("Failed to Load Stream.");

} // namespace

// Lets a test column carry a Place through QVariant. The macro specializes a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Place)

class HostileQuestionsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one named like it plus _data and runs it once for each row, so
    // the two names have to change together.
    void hostileBitmap_data();
    void hostileBitmap();
    void hostileQuestionText_data();
    void hostileQuestionText();
    void deeplyNestedRtf();
};

void HostileQuestionsTest::hostileBitmap_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size"); // stretched to this size when above the content's

    const QByteArray whole = solidBitmap(100, 60, qRgb(200, 0, 0));
    const QByteArray claimsHuge = bitmapHeaders(60000, 60000);
    // 60000 pixels of 3 bytes make rows of 180000 bytes, so the file is 10,800,000,054 bytes long.
    // The qint64 cast keeps the product from overflowing an int.
    const qint64 hugeSize = 54 + qint64(60000) * 180000;
    // These headers promise 8000 * 4 * 4000 = 128,000,000 bytes of pixels, a plausible size, so
    // the missing bytes are what gives the file away.
    const QByteArray claimsLarge = bitmapHeaders(8000, 4000, 32);
    for (const Place place : {Place::TeamPicture, Place::QuestionPicture}) {
        const char* const as = place == Place::TeamPicture ? "team picture" : "question picture";
        QTest::addRow("%s whose header claims 60000 x 60000", as) << place << claimsHuge << 0ll;
        QTest::addRow("%s of 60000 x 60000 with all its bytes", as)
            << place << claimsHuge << hugeSize;
        QTest::addRow("%s cut in half", as) << place << whole.left(whole.size() / 2) << 0ll;
        QTest::addRow("%s cut inside its header", as) << place << whole.left(30) << 0ll;
        QTest::addRow("%s of 8000 x 4000 cut after its header", as) << place << claimsLarge << 0ll;
        // The pixels after the 54 header bytes are kept from the whole bitmap, which leaves the
        // width as the lie.
        QTest::addRow("%s with a negative width", as)
            << place << bitmapHeaders(-100, 60) + whole.mid(54) << 0ll;
    }
}

void HostileQuestionsTest::hostileBitmap() {
    // A bitmap that lies about its size or ends early is "Bitmap image is not valid", found
    // before the pixels are allocated; the start or the question stops there and what was shown
    // before stays shown.
    QFETCH(Place, place);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    GameFixture fixture;
    const QImage earlier = QImage::fromData(solidBitmap(30, 20, qRgb(0, 0, 200)), "BMP");
    fixture.write(QStringLiteral("base/good.txt"), "Первый");
    fixture.write(QStringLiteral("base/good.bmp"), solidBitmap(30, 20, qRgb(0, 0, 200)));
    fixture.write(QStringLiteral("base/bad.txt"), "Второй");
    const QString relative =
        place == Place::TeamPicture ? QStringLiteral("pic/2.bmp") : QStringLiteral("base/bad.bmp");
    // Two bytes hold the picture's place during the start, which has to pass without a failure;
    // the hostile content replaces them once the first question is open.
    if (place == Place::QuestionPicture)
        fixture.write(relative, "BM");
    const QString base = writeBaseOf(fixture, {"good.txt", "bad.txt"});

    if (place == Place::TeamPicture) {
        // A size of 0 in a row leaves the content at its own length, because the larger of the two
        // is taken.
        writeSparse(fixture, relative, content, std::max<qint64>(size, content.size()));
        fixture.chooseAndStart(base);
        QCOMPARE(fixture.desktop.failures(), QStringList{InvalidBitmap});
        // The slot of team 2 is set but its image is null, and neither the board's bitmap nor a
        // question button exists: the start stopped at this picture.
        QVERIFY(Game.TeamPicture[2].has_value());
        QVERIFY(Game.TeamPicture[2]->isNull());
        QVERIFY(fixture.form->board()->bitmap().isNull());
        QCOMPARE(fixture.form->findChildren<QuestionButton*>().size(), 0);
        return;
    }

    fixture.chooseAndStart(base);
    QCOMPARE(fixture.desktop.failures(), QStringList());
    // Opening the good question puts its blue picture on the form, the one that has to survive the
    // failure below.
    runHandler(applicationTitle(),
               [&] { fixture.form->ButtonClick(GameLayout.QuestButtons[1][1]); });
    QCOMPARE(fixture.form->questionPicture()->bitmap(), earlier);
    writeSparse(fixture, relative, content, std::max<qint64>(size, content.size()));

    runHandler(applicationTitle(),
               [&] { fixture.form->ButtonClick(GameLayout.QuestButtons[1][2]); });

    QCOMPARE(fixture.desktop.failures(), QStringList{InvalidBitmap});
    // The new text is already shown although the picture failed, so the text has to be loaded
    // before the picture, and the choices offered after both.
    QCOMPARE(fixture.form->questionText()->toPlainText(), QStringLiteral("Второй"));
    QVERIFY(fixture.form->questionPicture()->isVisibleTo(fixture.form.get()));
    QCOMPARE(fixture.form->questionPicture()->bitmap(), earlier);
    QVERIFY(!choicesOffered(*fixture.form));
}

void HostileQuestionsTest::hostileQuestionText_data() {
    QTest::addColumn<QString>("name"); // the hostile question file, relative to base/
    QTest::addColumn<QByteArray>("content");
    // Two negative sizes are marks for the test: -1 makes a folder of that name, and -2 uses
    // /dev/zero instead of a file below base/.
    QTest::addColumn<qint64>("size");     // stretched to this size when above the content's
    QTest::addColumn<QString>("failure"); // %1: the file's full path

    QTest::newRow("folder") << QStringLiteral("folder.txt") << QByteArray() << -1ll
                            << QStringLiteral("Cannot open file \"%1\". Is a directory.");
    QTest::newRow("200 MB of plain text")
        << QStringLiteral("big.txt") << QByteArray("Начало") << 200ll * 1024 * 1024 << FailedToLoad;
    QTest::newRow("200 MB of RTF")
        << QStringLiteral("big.rtf") << QByteArray("{\\rtf1\\ansi Start ") << 200ll * 1024 * 1024
        << FailedToLoad;
    // The smallest size that has to be refused; it catches a limit that is off by one.
    QTest::newRow("one byte above the largest text")
        << QStringLiteral("over.txt") << QByteArray("a") << qint64(MaxQuestionTextSize) + 1
        << FailedToLoad;
    // The length such a device reports says nothing of how much it yields, so a check of the file
    // size alone would let it through; the limit has to hold while reading.
    QTest::newRow("a device that never ends")
        << QStringLiteral("zero") << QByteArray() << -2ll << FailedToLoad;
}

void HostileQuestionsTest::hostileQuestionText() {
    // A question text that cannot be read, or is larger than any question, is reported at once
    // without reading it to its end, and the text area keeps the question it showed.
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, failure);
    GameFixture fixture;
    fixture.write(QStringLiteral("base/good.txt"), "Первый");
    QString path = fixture.programDir.filePath(QStringLiteral("base/") + name);
    QString named = name;
    if (size == -1)
        QVERIFY(QDir().mkpath(path));
    else if (size == -2)
        named = QDir(fixture.programDir.filePath(QStringLiteral("base")))
                    .relativeFilePath(path = QStringLiteral("/dev/zero"));
    else
        writeSparse(fixture, QStringLiteral("base/") + name, content, size);
    fixture.chooseAndStart(writeBaseOf(fixture, {"good.txt", named}));
    runHandler(applicationTitle(),
               [&] { fixture.form->ButtonClick(GameLayout.QuestButtons[1][1]); });
    // The start and the first question have to pass without a failure even though the hostile file
    // is already listed in the base.
    QCOMPARE(fixture.desktop.failures(), QStringList());

    runHandler(applicationTitle(),
               [&] { fixture.form->ButtonClick(GameLayout.QuestButtons[1][2]); });

    // replace() leaves a message without %1 as it is, where arg() would warn of a missing marker.
    QCOMPARE(fixture.desktop.failures(),
             QStringList{QString(failure).replace(
                 QStringLiteral("%1"), QDir::cleanPath(QFileInfo(path).absoluteFilePath()))});
    QCOMPARE(fixture.form->questionText()->toPlainText(), QStringLiteral("Первый"));
    // The title already names question 2 while the text is still that of question 1: the title
    // changes before the text is read.
    QCOMPARE(fixture.form->questionPanel()->title(), QStringLiteral("Вопрос №2"));
    QVERIFY(!choicesOffered(*fixture.form));
}

void HostileQuestionsTest::deeplyNestedRtf() {
    // An RTF text nested 100,000 groups deep opens like any other question and shows the text
    // around its groups.
    GameFixture fixture;
    constexpr qsizetype Depth = 100'000;
    // The braces balance, so the text is valid RTF of about 200 KB. A reader that called itself
    // for each group would need 100,000 nested calls and could exhaust the stack.
    fixture.write(QStringLiteral("base/deep.rtf"), "{\\rtf1\\ansi Before " +
                                                       QByteArray(Depth, '{') + "inside" +
                                                       QByteArray(Depth, '}') + " after}");
    fixture.chooseAndStart(writeBaseOf(fixture, {"deep.rtf"}));

    runHandler(applicationTitle(),
               [&] { fixture.form->ButtonClick(GameLayout.QuestButtons[1][1]); });

    QCOMPARE(fixture.desktop.failures(), QStringList());
    const QString text = fixture.form->questionText()->toPlainText();
    // Only the two ends are checked, so whether "inside" is shown is left open.
    QVERIFY2(text.startsWith(QStringLiteral("Before")), qPrintable(text.left(80)));
    QVERIFY2(text.endsWith(QStringLiteral("after")), qPrintable(text.right(80)));
    QVERIFY(choicesOffered(*fixture.form));
}

QTEST_MAIN(HostileQuestionsTest)
#include "tst_hostile_questions.moc"
