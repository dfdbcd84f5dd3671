/*
 * Opens questions in the game window and checks what the panel then shows: geometry, caption,
 * text, picture, answer groups and the Accept button. A test writes its base into a fresh
 * GameFixture, starts the game on it and presses a slot button, either by calling ButtonClick or,
 * once showForm has run, with clickButton. Results are read back from the widgets of fixture.form
 * and from the global Game record. Question files are read when the button is pressed, so a file
 * changed after the start still affects a question not yet opened.
 */
#include "RoundTestSupport.h"

#include "fakes/TestFiles.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "question_base/question/PanelLayout.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A base of one topic whose questions are the given files (relative to the base), right answer 1.
QString writeBaseOf(const GameFixture& fixture, const QStringList& questionFiles) {
    // The base is a flat list of lines: topic count, topic name, number of costs, the costs, then
    // a file name and a right answer for each question. For {"a.rtf", "b.txt"} the lines are 1,
    // Тема, 2, 10, 20, a.rtf, 1, b.txt, 1.
    QStringList lines{"1", "Тема", QString::number(questionFiles.size())};
    // Costs rise by 10 per column, so a right answer to the first question is worth 10 moves and
    // to the second 20.
    for (int c = 1; c <= questionFiles.size(); ++c)
        lines << QString::number(c * 10);
    for (const QString& file : questionFiles)
        lines << file << QStringLiteral("1");
    return writeBaseLines(fixture, QStringLiteral("base"), lines);
}

// The hex escapes are Windows-1251 letters, as \ansicpg1251 and \fcharset204 declare. Two spaces
// follow \b0: the first only ends the control word, the second is the one shown between the words.
const QByteArray BoldRtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                           "\\f0\\fs20 \\b \\'c6\\'e8\\'f0\\b0  \\'f2\\'e5\\'ea\\'f1\\'f2\\par}";

// Ends in large bold italic green text, which must not carry over to the next question.
const QByteArray ColouredRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red0\\green128\\blue0;}"
    "\\f0\\fs40\\b\\i\\cf1 Green\\par Still green}";

} // namespace

class RoundQuestionTest : public QObject {
    Q_OBJECT
private slots:
    void panelLayout_data();
    void panelLayout();
    void captionCountsOpenedQuestions();
    void questionText_data();
    void questionText();
    void plainTextAfterRtfTakesTheAreaFont();
    void tenthColumnOpensItsOwnQuestion();
    void questionNamedWithATrailingSpacePlays();
    void failingLoadLeavesTheGroupsEmpty_data();
    void failingLoadLeavesTheGroupsEmpty();
    void reopeningWhileReadyKeepsAcceptEnabled();
};

void RoundQuestionTest::panelLayout_data() {
    QTest::addColumn<int>("pictureHeight"); // 0: the question has no picture
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("pictureTop");
    // In the panel 900 high the picture ends at 680 + 200 = 880, 20 above the bottom. The text
    // starts at 32 and ends at 32 + 635 = 667, 13 above the picture.
    QTest::newRow("picture 200 high") << 200 << 635 << 680;
    // Without a picture the text runs down to 32 + 850 = 882. The -1 is a filler that is never
    // compared, because the picture checks are skipped when the height is 0.
    QTest::newRow("no picture") << 0 << 850 << -1;
}

void RoundQuestionTest::panelLayout() {
    // The panel follows the window's outer size; a picture sits at its foot, the text above it.
    QFETCH(int, pictureHeight);
    QFETCH(int, pictureTop);
    GameFixture fixture;
    // The pixel values below are stated for this desktop area, so it is fixed before the game
    // starts.
    fixture.desktop.area = QRect(0, 0, 1280, 960);
    // The base names only q.txt. The picture is found as the .bmp with the same base name, so not
    // writing it is what makes the row without a picture.
    if (pictureHeight > 0)
        fixture.write(QStringLiteral("base/q.bmp"),
                      solidBitmap(120, pictureHeight, qRgb(0, 200, 0)));
    fixture.write(QStringLiteral("base/q.txt"), "текст");
    fixture.chooseAndStart(writeBaseOf(fixture, {"q.txt"}));
    fixture.form->ButtonClick(slotButton(1, 1));

    QCOMPARE(fixture.form->questionPanel()->geometry(), QRect(600, 10, 650, 900));
    QCOMPARE(fixture.form->questionText()->geometry().topLeft(), QPoint(16, 32));
    QCOMPARE(fixture.form->questionText()->width(), 620);
    // QTEST fetches the textHeight column itself, which is why no QFETCH names it above.
    QTEST(fixture.form->questionText()->height(), "textHeight");
    ImageBox* picture = fixture.form->questionPicture();
    // isHidden tells whether the widget itself was hidden. isVisible would also need its parents
    // to be on screen, and this test does not call showForm.
    QCOMPARE(picture->isHidden(), pictureHeight == 0);
    if (pictureHeight > 0) {
        // The picture keeps its own size of 120 by 200 and shares the left edge of the text, 16.
        QCOMPARE(picture->geometry(), QRect(16, pictureTop, 120, pictureHeight));
        QCOMPARE(picture->bitmap().pixel(5, 5), qRgb(0, 200, 0));
    }
    // The layout functions are also called directly with the same panel and picture heights, and
    // must agree with the widgets: 900 and 200 give 680 and 635.
    QCOMPARE(questionPictureTop(900, 200), 680);
    QCOMPARE(questionTextHeightAbovePicture(900, 200), 635);
}

void RoundQuestionTest::captionCountsOpenedQuestions() {
    // The panel is captioned with how many questions this game has opened, not the grid place.
    GameFixture fixture;
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"А", "Б"}, {10, 20}));
    // The slot in row 2, column 2 is opened first, so a caption built from the grid place could
    // not read 1 here.
    fixture.form->ButtonClick(slotButton(2, 2));
    QCOMPARE(fixture.form->questionPanel()->title(), QStringLiteral("Вопрос №1"));
    fixture.form->ButtonClick(slotButton(1, 1));
    QCOMPARE(fixture.form->questionPanel()->title(), QStringLiteral("Вопрос №2"));
    QVERIFY(!fixture.form->questionPanel()->isHidden());
    // The button of the first question stays hidden after the second one opens, so a played
    // question does not come back to the grid.
    QVERIFY(slotButton(2, 2)->isHidden());
    QVERIFY(slotButton(1, 1)->isHidden());
    QCOMPARE(Game.CurRow, 1);
    QCOMPARE(Game.CurCol, 1);
    for (int team = 1; team <= 4; ++team) {
        RadioGroup* group = fixture.form->answerGroup(team);
        QVERIFY(!group->isHidden() && group->isEnabled());
        QCOMPARE(group->count(), 4);
        // An index of -1 means no choice. Items count from 0 but read from 1, so the item at index
        // 2 shows 3.
        QCOMPARE(group->itemIndex(), -1);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(group->itemText(i), QString::number(i + 1));
    }
    QVERIFY(!fixture.form->acceptButton()->isHidden());
    // Accept is already on view but stays disabled until all four teams have chosen.
    QVERIFY(!fixture.form->acceptButton()->isEnabled());
}

void RoundQuestionTest::questionText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("firstWordBold");
    QTest::newRow("plain UTF-8") << QStringLiteral("Сколько ног у паука?\n1) 6").toUtf8()
                                 << QStringLiteral("Сколько ног у паука?\n1) 6") << false;
    // The UTF-8 row and this one use the same file name, q.txt, so nothing but the bytes can tell
    // the two encodings apart.
    QTest::newRow("plain Windows-1251")
        << windows1251(QStringLiteral("Столица Перу?")) << QStringLiteral("Столица Перу?") << false;
    // A CR LF pair has to count as one line break; taken as two, it would put an empty line
    // between the words.
    QTest::newRow("plain with CR LF")
        << QByteArray("one\r\ntwo") << QStringLiteral("one\ntwo") << false;
    QTest::newRow("RTF, whatever the name") << BoldRtf << QStringLiteral("Жир текст") << true;
}

void RoundQuestionTest::questionText() {
    // RTF shows with its formatting, anything else as plain 8-bit text, decided by content.
    QFETCH(QByteArray, bytes);
    QFETCH(bool, firstWordBold);
    GameFixture fixture;
    fixture.write(QStringLiteral("base/q.txt"), bytes);
    fixture.chooseAndStart(writeBaseOf(fixture, {"q.txt"}));
    fixture.form->ButtonClick(slotButton(1, 1));
    // Load failures are checked first, so a file that did not load is reported as such and not as
    // a wrong text.
    QCOMPARE(fixture.desktop.failures(), QStringList());
    const QTextDocument& document = *fixture.form->questionText()->document();
    // trimmed() makes this check blind to breaks at either end. The test of the trailing space
    // compares the same RTF text exactly.
    QTEST(document.toPlainText().trimmed(), "shown");
    // The first fragment is the first run of characters in one format, in BoldRtf just the first
    // word. A failed text comparison returns before this line, so the document is known to hold
    // text here.
    const QTextCharFormat first = document.begin().begin().fragment().charFormat();
    QCOMPARE(first.fontWeight() >= QFont::Bold, firstWordBold);
}

void RoundQuestionTest::plainTextAfterRtfTakesTheAreaFont() {
    // A plain question after a formatted one shows in the text area's own font, not the last RTF's.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.write(QStringLiteral("base/a.rtf"), ColouredRtf);
    fixture.write(QStringLiteral("base/b.txt"), "plain");
    fixture.chooseAndStart(writeBaseOf(fixture, {"a.rtf", "b.txt"}));
    clickButton(slotButton(1, 1));
    clickButton(slotButton(1, 2));
    const QTextDocument& document = *fixture.form->questionText()->document();
    QCOMPARE(document.toPlainText(), QStringLiteral("plain"));
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    // The run's format may set only part of a font. Resolving it against the default font fills in
    // the rest, so the checks below see the font as shown.
    const QFont shown = format.font().resolve(document.defaultFont());
    QCOMPARE(shown.family(), QStringLiteral("Arial"));
    QCOMPARE(shown.pointSize(), 8);
    QVERIFY(!shown.bold());
    QVERIFY(!shown.italic());
    // The colour property has to be absent altogether; a run explicitly set to black would fail
    // too.
    QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
}

void RoundQuestionTest::tenthColumnOpensItsOwnQuestion() {
    // A question in the tenth column opens itself, though its tag cannot name it.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    // Ten costs give each topic ten columns, without which there would be no slot in row 2, column
    // 10.
    QList<int> costs;
    for (int c = 1; c <= 10; ++c)
        costs << c;
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"А", "Б"}, costs));
    QuestionButton* tenth = slotButton(2, 10);
    // The tag is pinned at 210, while the place opened is checked through Game and through the
    // text, which carries its own row and column.
    QCOMPARE(tenth->tag, 210);
    clickButton(tenth);
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(Game.CurRow, 2);
    QCOMPARE(Game.CurCol, 10);
    QCOMPARE(fixture.form->questionText()->toPlainText(), QStringLiteral("Вопрос 2.10"));
    QVERIFY(tenth->isHidden());
}

void RoundQuestionTest::questionNamedWithATrailingSpacePlays() {
    // A base line "q.rtf " opens q.rtf, as on Windows: the question shows, is answered and scored.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.write(QStringLiteral("base/q.rtf"), BoldRtf);
    fixture.chooseAndStart(writeBaseOf(fixture, {"q.rtf "}));
    clickButton(slotButton(1, 1));
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(fixture.form->questionText()->toPlainText(), QStringLiteral("Жир текст"));
    // The right answer is 1, so only team 2 is right.
    for (int team = 1; team <= 4; ++team)
        pick(fixture.form->answerGroup(team), team == 2 ? 1 : 3);
    QVERIFY(fixture.form->acceptButton()->isEnabled());
    clickButton(fixture.form->acceptButton());
    // Place 0 of the array belongs to no team, so the 10 in the third place is team 2's: the cost
    // of the first column.
    QCOMPARE(Game.Moves, (OneBased<int, TeamCount>{0, 0, 10, 0, 0}));
    QCOMPARE(Game.CurTeam, 2);
    QCOMPARE(fixture.form->turnLabel()->caption(), QStringLiteral("Ход 2 команды"));
}

void RoundQuestionTest::failingLoadLeavesTheGroupsEmpty_data() {
    QTest::addColumn<bool>("textMissing");
    QTest::addColumn<QString>("failure");
    // Only the start of each message is given and compared, so the file name after the opening
    // quote is left open.
    QTest::newRow("missing text file") << true << QStringLiteral("Cannot open file \"");
    QTest::newRow("picture is no bitmap") << false << QStringLiteral("Bitmap image is not valid.");
}

void RoundQuestionTest::failingLoadLeavesTheGroupsEmpty() {
    // A question that fails to load is still opened and counted, but offers no answer to choose.
    QFETCH(bool, textMissing);
    QFETCH(QString, failure);
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.write(QStringLiteral("base/first.txt"), "первый");
    fixture.write(QStringLiteral("base/second.txt"), "второй");
    // The bad picture is there in both rows. When the text file is gone as well, the one failure
    // must be about the text, because the text is loaded before the picture.
    fixture.write(QStringLiteral("base/second.bmp"), "not a bitmap at all");
    fixture.chooseAndStart(writeBaseOf(fixture, {"first.txt", "second.txt"}));
    clickButton(slotButton(1, 1));
    const int textHeight = fixture.form->questionText()->height();
    // The file goes away only after the start and the first question, so the failure falls on
    // opening the second question and not on an earlier step.
    if (textMissing)
        QFile::remove(fixture.programDir.filePath(QStringLiteral("base/second.txt")));

    clickButton(slotButton(1, 2));
    QCOMPARE(fixture.desktop.failures().size(), 1);
    QVERIFY2(fixture.desktop.failures().first().startsWith(failure),
             qPrintable(fixture.desktop.failures().first()));
    QVERIFY(slotButton(1, 2)->isHidden());
    QCOMPARE(Game.AskedCount, 2);
    QCOMPARE(Game.CurCol, 2);
    QCOMPARE(fixture.form->questionPanel()->title(), QStringLiteral("Вопрос №2"));
    // A missing text leaves the previous question's text standing. A bad picture fails later, when
    // the new text is already in place and the picture box is showing.
    QCOMPARE(fixture.form->questionText()->toPlainText(),
             textMissing ? QStringLiteral("первый") : QStringLiteral("второй"));
    // The text area is fitted to the picture only after a good load, so the height from the first
    // question, which has no picture, must remain.
    QCOMPARE(fixture.form->questionText()->height(), textHeight);
    QCOMPARE(fixture.form->questionPicture()->isHidden(), textMissing);
    for (int team = 1; team <= 4; ++team) {
        QVERIFY(fixture.form->answerGroup(team)->isVisible());
        QVERIFY(fixture.form->answerGroup(team)->isEnabled());
        // The first question had filled the groups. They are emptied before the load and filled
        // again only after it succeeds, so a failure leaves them on view and enabled but with no
        // items.
        QCOMPARE(fixture.form->answerGroup(team)->count(), 0);
    }
}

void RoundQuestionTest::reopeningWhileReadyKeepsAcceptEnabled() {
    // Opening another question after all four chose clears the groups but leaves Accept enabled;
    // accepting then scores nobody.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"А"}, {10, 20, 30}));
    clickButton(slotButton(1, 1));
    for (int team = 1; team <= 4; ++team)
        pick(fixture.form->answerGroup(team), 1);
    QVERIFY(fixture.form->acceptButton()->isEnabled());

    clickButton(slotButton(1, 2));
    QVERIFY(fixture.form->acceptButton()->isEnabled());
    clickButton(fixture.form->acceptButton());
    // A team without a choice is recorded as 0, and the choices made for the first question must
    // not leak into this one.
    QCOMPARE(Game.Quests[1][2].TeamAns, (OneBased<int, TeamCount>{0, 0, 0, 0, 0}));
    QCOMPARE(Game.CurTeam, NoTeam);
    // One of the three questions is still unopened, so the status line asks for the next choice
    // and the game does not end.
    QCOMPARE(fixture.form->turnLabel()->caption(), QStringLiteral("Выбор вопроса"));
}

QTEST_MAIN(RoundQuestionTest)
#include "tst_round_question.moc"
