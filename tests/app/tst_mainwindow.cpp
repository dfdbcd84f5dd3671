/*
 * Drives the main window and its helper functions through a fake desktop, which supplies the work
 * area and the dialog's answers and records what is shown. Most tests build a GameFixture, act on
 * its window and then compare widgets, the global Game and the fake's records. Slots ending in
 * _data fill a table, and the test of the same name runs once for each row. Layout is partly
 * checked by calculation: the formulas get sizes and topic counts that the open window itself does
 * not have.
 */
#include "base_reading/io/Errors.h"
#include "desktop/HandlerBoundary.h"
#include "fakes/GameFixture.h"
#include "game/round/GridLayout.h"
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/Surface.h"
#include "question_base/question/PanelLayout.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <stdexcept>

// Qt Test finds the tests by their being private slots and runs them in declared order. Two slots,
// failureText and applicationTitle, share their names with free functions and hide them inside the
// class, so calls to those functions need a leading "::".
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void inventory_data();
    void inventory();
    void fitsTheWorkArea();
    void menuBarKeepsTheDesktopMenuFont();
    void framedWindowShowsTheLastRowAndThePicture_data();
    void framedWindowShowsTheLastRowAndThePicture();
    void chooseBase_data();
    void chooseBase();
    void failedStartOfGameIsReported();
    void exitClosesTheWindow();
    void failureText_data();
    void failureText();
    void failureReportCaptionAndKind();
    void applicationTitle_data();
    void applicationTitle();
};

void MainWindowTest::startState() {
    // A new window: empty board, empty status line, every other control hidden, "Начать игру"
    // greyed.
    GameFixture game;
    TForm1& form = *game.form;
    form.show();
    // Constructing the window also sets the global Form1, which code without a window argument
    // relies on.
    QCOMPARE(Form1, &form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Зорвандел"));
    QVERIFY(form.board()->isVisible());
    // Visible and enabled are separate states here: the board is shown but takes no presses yet,
    // while the statistics button further down is enabled but hidden.
    QVERIFY(!form.board()->isEnabled());
    QVERIFY(form.board()->bitmap().isNull());
    QVERIFY(form.turnLabel()->isVisible());
    QCOMPARE(form.turnLabel()->text(), QString());
    // The window has to be shown before this loop: a child of a hidden window reports itself
    // invisible, so the checks would pass whatever the controls' own state.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             form.movesLabel(1), form.movesLabel(2), form.movesLabel(3), form.movesLabel(4),
             form.answerGroup(1), form.answerGroup(2), form.answerGroup(3), form.answerGroup(4),
             form.acceptButton(), form.questionPanel(), form.statisticsButton()})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->metaObject()->className()));
    QVERIFY(!form.acceptButton()->isEnabled());
    QVERIFY(form.statisticsButton()->isEnabled());
    const QList<QAction*> menu = form.mainMenu()->actions();
    QCOMPARE(menu.size(), 3);
    QCOMPARE(menu[0]->text(), QStringLiteral("Выбор вопросов"));
    QCOMPARE(menu[1]->text(), QStringLiteral("Начать игру"));
    QCOMPARE(menu[2]->text(), QStringLiteral("Выход"));
    QVERIFY(menu[0]->isEnabled());
    QVERIFY(!menu[1]->isEnabled());
    QVERIFY(menu[2]->isEnabled());
    // The window can be minimised but not maximised; its size is set to the work area by code, not
    // by the user.
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(Game.TopicCount, 0);
    QCOMPARE(Game.QuestDir, QString());
    // Teams are numbered from 1, as in movesLabel(1) to movesLabel(4), so index 1 is the first
    // team.
    QCOMPARE(Game.TeamColor[1], QColor(Qt::black));
}

// The control column holds the key that inventory() looks up, so a new row needs an entry in that
// test's hash as well. Rectangles are the designed ones, as left, top, width and height.
void MainWindowTest::inventory_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("board") << "Image1" << QRect(72, 16, 441, 441) << "";
    QTest::newRow("team 1 answers") << "RGAns1" << QRect(8, 10, 57, 129) << "1";
    QTest::newRow("team 2 answers") << "RGAns2" << QRect(520, 10, 57, 129) << "2";
    QTest::newRow("team 3 answers") << "RGAns3" << QRect(8, 328, 57, 129) << "3";
    QTest::newRow("team 4 answers") << "RGAns4" << QRect(520, 328, 57, 129) << "4";
    QTest::newRow("accept") << "Button2" << QRect(160, 472, 177, 41) << "Принять";
    QTest::newRow("question panel") << "GroupBox1" << QRect(600, 10, 665, 951) << "Вопрос";
    QTest::newRow("statistics") << "Button3" << QRect(336, 472, 177, 41) << "Статистика";
    // Geometry is relative to the parent widget. Both this row and the next fit a panel of 665 by
    // 951: the right edge is 16 + 633 = 649, and the picture's lower edge 664 + 273 = 937.
    QTest::newRow("question picture") << "ImageQuest" << QRect(16, 664, 633, 273) << "";
    QTest::newRow("question text") << "RichEditQuest" << QRect(16, 32, 633, 617) << "RichEditQuest";
}

void MainWindowTest::inventory() {
    // Every designed control has its place, size and text in the client area.
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    GameFixture game;
    TForm1& form = *game.form;
    const QHash<QString, QWidget*> controls{{"Image1", form.board()},
                                            {"RGAns1", form.answerGroup(1)},
                                            {"RGAns2", form.answerGroup(2)},
                                            {"RGAns3", form.answerGroup(3)},
                                            {"RGAns4", form.answerGroup(4)},
                                            {"Button2", form.acceptButton()},
                                            {"GroupBox1", form.questionPanel()},
                                            {"Button3", form.statisticsButton()},
                                            {"ImageQuest", form.questionPicture()},
                                            {"RichEditQuest", form.questionText()}};
    // A name absent from the hash gives a null pointer, and the next line would crash instead of
    // failing the row.
    QWidget* widget = controls.value(control);
    QCOMPARE(widget->geometry(), geometry);
    // Each kind of widget keeps its text under a different method. qobject_cast gives null for
    // other kinds, so a row runs just the checks that fit its widget, and the text of a plain
    // picture row is not compared.
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(group->title(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        QCOMPARE(edit->toPlainText(), text);
    if (auto* group = qobject_cast<RadioGroup*>(widget)) {
        QCOMPARE(group->count(), 4);
        // Items count from 0 and -1 means that nothing is chosen, so the item at index 3 is the
        // answer labelled "4".
        QCOMPARE(group->itemIndex(), -1);
        QCOMPARE(group->itemText(3), QStringLiteral("4"));
    }
}

void MainWindowTest::fitsTheWorkArea() {
    // The window, frame and menu included, covers the work area and keeps its fonts as designed.
    GameFixture game;
    // Set before the second window is built, because the fixture's own window already exists and
    // was laid out for the earlier area.
    game.desktop.area = QRect(40, 30, 1000, 700);
    TForm1 form;
    form.show();
    QCOMPARE(form.frameGeometry(), QRect(40, 30, 1000, 700));
    // Equal minimum and maximum sizes fix the window's size.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.font().family(), QStringLiteral("Arial"));
    QCOMPARE(form.font().pointSize(), 8);
    QCOMPARE(form.surface()->canvasFont.pointSize(), 8);
    // The moves labels carry a font size of their own, 30 points, while the other text checked
    // here follows the window's 8.
    QCOMPARE(form.movesLabel(1)->font().pointSize(), 30);
    QVERIFY(form.movesLabel(1)->font().bold());
    QCOMPARE(form.movesLabel(3)->fontColor(), QColor(128, 0, 128));
    QCOMPARE(form.questionText()->font().pointSize(), 8);
    QCOMPARE(form.questionText()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!form.questionText()->isReadOnly());

    // Moved away first, so that the next check passes only if FitWorkArea really puts the window
    // back. The function takes no window, so it must also find this one and not the fixture's.
    form.move(300, 200);
    FitWorkArea();
    QCOMPARE(form.frameGeometry(), QRect(40, 30, 1000, 700));

    // A new window font must reach the canvas font used for drawing and the turn label, but not
    // the moves labels, whose own size stays at 30.
    QFont larger = form.font();
    larger.setPointSize(15);
    form.setFont(larger);
    QCOMPARE(form.surface()->canvasFont.pointSize(), 15);
    QCOMPARE(form.turnLabel()->font().pointSize(), 15);
    QCOMPARE(form.movesLabel(1)->font().pointSize(), 30);
}

namespace {

// Starts a game with a base of one plain question, after which the window's font is 15 points.
void startSmallGame(GameFixture& game) {
    // Written first, since the base names it and the start reads it. The base's lines are the
    // number of topics, their names, the number of costs, the costs, and then a file and a right
    // answer for each question: here one topic, one cost of 10, and q.txt with answer 1.
    game.write(QStringLiteral("base/q.txt"), "Вопрос");
    game.chooseAndStart(
        game.write(QStringLiteral("base/base.txt"), "1\r\nТема\r\n1\r\n10\r\nq.txt\r\n1\r\n"));
    // Delivers the events the start has queued, such as font and layout updates, so that callers
    // measure the settled window.
    QCoreApplication::sendPostedEvents();
}

} // namespace

void MainWindowTest::menuBarKeepsTheDesktopMenuFont() {
    // The menu bar is drawn in the desktop's menu font: a game start enlarges the window's font
    // but leaves the bar's captions, its height and the client area as they were.
    GameFixture game;
    TForm1& form = *game.form;
    form.show();
    // The bar gets its real height once the window is laid out and on screen; a height taken
    // earlier could differ from the later one for reasons unrelated to the font.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QFont barFont = form.mainMenu()->font();
    const int barHeight = form.mainMenu()->height();
    const QSize clientArea = form.surface()->size();
    // Ties the recorded font to the desktop's menu font, so the comparison after the start is not
    // merely with some unchanged value.
    QCOMPARE(barFont, QApplication::font("QMenuBar"));

    startSmallGame(game);
    // Checked first: a start that failed could leave the old fonts in place, and the unchanged
    // menu bar would then prove nothing.
    QCOMPARE(game.desktop.failures(), QStringList());
    // Together with the button's font this shows that the enlargement did happen, which gives the
    // unchanged bar below its meaning.
    QCOMPARE(form.font().pointSize(), 15);
    QCOMPARE(form.acceptButton()->font().pointSize(), 15);
    QCOMPARE(form.mainMenu()->font(), barFont);
    QCOMPARE(form.mainMenu()->height(), barHeight);
    QCOMPARE(form.surface()->size(), clientArea);
}

// The rows range from one row to a hundred and from a small picture to one taller than the
// designed 273 pixels, so that neither formula is tried at just one size.
void MainWindowTest::framedWindowShowsTheLastRowAndThePicture_data() {
    QTest::addColumn<int>("topics");
    QTest::addColumn<int>("pictureHeight");
    QTest::newRow("one topic, a small picture") << 1 << 40;
    QTest::newRow("five topics, a picture of the design's height") << 5 << 273;
    QTest::newRow("seven topics, a tall picture") << 7 << 600;
    QTest::newRow("a hundred topics") << 100 << 100;
}

void MainWindowTest::framedWindowShowsTheLastRowAndThePicture() {
    // On a 1280 x 1040 work area, in a frame of 8 pixels at the sides, 30 at the top and 8 at the
    // bottom, the row-height and picture formulas' 65 and 20 pixels leave room for the menu bar:
    // the last row of question buttons and the question picture end inside the client area.
    QFETCH(int, topics);
    QFETCH(int, pictureHeight);
    GameFixture game;
    TForm1& form = *game.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Starts a game of one topic whatever the row says; the row's numbers go only into the
    // formulas below. The start is needed because it enlarges the fonts, which could change the
    // menu bar and the controls measured next.
    startSmallGame(game);
    const QSize outer(1280, 1040);
    const QMargins frame(8, 30, 8, 8);
    // The frame leaves 1040 - 30 - 8 = 1002 pixels, from which the menu bar's real height is
    // taken.
    const int clientHeight =
        outer.height() - frame.top() - frame.bottom() - form.mainMenu()->height();

    const int gridTop = gridTopBelow(form.acceptButton()->geometry());
    // The row height is worked out from the outer height, frame included, so the formula itself
    // must leave enough space for frame and menu. The lower edge is the grid's top plus that
    // height for each topic.
    const int lastRowBottom = gridTop + topics * rowHeightFor(outer.height(), gridTop, topics);
    QVERIFY2(lastRowBottom <= clientHeight,
             qPrintable(QStringLiteral("%1 > %2").arg(lastRowBottom).arg(clientHeight)));

    const QRect panel = form.questionPanel()->geometry();
    // The panel's height is likewise calculated for the assumed outer size; only its position is
    // read from the open window.
    const int panelHeight = questionPanelSize(outer, panel.left()).height();
    // questionPictureTop counts from the panel's top edge, so the panel's own top is added to
    // compare with the client area.
    const int pictureBottom =
        panel.top() + questionPictureTop(panelHeight, pictureHeight) + pictureHeight;
    QVERIFY2(pictureBottom <= clientHeight,
             qPrintable(QStringLiteral("%1 > %2").arg(pictureBottom).arg(clientHeight)));
}

// Each entry in answers is the outcome of one opening of the dialog, in order; std::nullopt stands
// for a cancel.
void MainWindowTest::chooseBase_data() {
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<QString>("baseFile");
    QTest::addColumn<QString>("questDir");
    QTest::newRow("a chosen file")
        << QList<std::optional<QString>>{"/quiz/night/base.txt"} << "/quiz/night/base.txt"
        << "/quiz/night/";
    // With no base ever chosen, the folder derived from the empty name must be empty too, not a
    // lone slash.
    QTest::newRow("cancel before any choice") << QList<std::optional<QString>>{std::nullopt} << ""
                                              << "";
    // A cancel leaves BaseFile untouched, and the folder derived again from it comes out the same.
    QTest::newRow("cancel keeps the earlier choice")
        << QList<std::optional<QString>>{"/quiz/base.txt", std::nullopt} << "/quiz/base.txt"
        << "/quiz/";
    QTest::newRow("the last choice counts")
        << QList<std::optional<QString>>{"/a/one.txt", "/b/two.txt"} << "/b/two.txt"
        << "/b/";
}

void MainWindowTest::chooseBase() {
    // "Выбор вопросов" records the chosen base and its folder, and enables "Начать игру" even on
    // cancel.
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(QString, baseFile);
    QFETCH(QString, questDir);
    GameFixture game;
    game.desktop.files = answers;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        game.form->chooseBaseCommand()->trigger();
        // Checked after every trigger, so a row that starts with a cancel proves that the cancel
        // alone enables the command.
        QVERIFY(game.form->startGameCommand()->isEnabled());
    }
    QCOMPARE(Game.BaseFile, baseFile);
    QCOMPARE(Game.QuestDir, questDir);
    // One dialog for each trigger: a cancel must not make it open again.
    QCOMPARE(game.desktop.dialogCalls.size(), answers.size());
    const FakeDesktop::DialogCall& call = game.desktop.dialogCalls.constLast();
    // The dialog opens in the program's folder even after a base was chosen elsewhere, as the row
    // with two choices shows.
    QCOMPARE(call.folder, game.desktop.folder);
    QCOMPARE(call.description, QStringLiteral("база вопросов"));
    QCOMPARE(call.pattern, QStringLiteral("*.txt"));
}

void MainWindowTest::failedStartOfGameIsReported() {
    // A base typed into the dialog that does not exist is accepted; starting then reports it.
    GameFixture game;
    // The fixture's folder exists but this file does not, so the failure comes from opening the
    // base.
    game.chooseAndStart(game.programDir.filePath("missing.txt"));
    QCOMPARE(game.desktop.failures(), QStringList{"File not found."});
    // The expected caption is worked out from the running test program's path, so it does not
    // depend on that program's name.
    QCOMPARE(game.desktop.shown().constFirst().caption,
             applicationTitleFor(QCoreApplication::applicationFilePath()));
    // Choosing a base enables the command, and starting disables it again even when the start
    // fails.
    QVERIFY(!game.form->startGameCommand()->isEnabled());
}

void MainWindowTest::exitClosesTheWindow() {
    // "Выход" closes the window at once, without a question.
    GameFixture game;
    game.form->show();
    game.form->exitCommand()->trigger();
    QVERIFY(!game.form->isVisible());
    // No message of any kind was shown on the way out.
    QVERIFY(game.desktop.shown().isEmpty());
}

void MainWindowTest::failureText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("full stop added") << "File not found"
                                     << "File not found.";
    QTest::newRow("full stop kept") << "Done."
                                    << "Done.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
    // The last character is compared with "." by its code. Comma is 44, space 32 and the double
    // quote 34, all below 46, so nothing is added; slash is 47 and letters are higher still, so
    // they get a full stop.
    QTest::newRow("comma is ordered before a full stop") << "list,"
                                                         << "list,";
    QTest::newRow("space is ordered before a full stop") << "trailing "
                                                         << "trailing ";
    QTest::newRow("slash is ordered after a full stop") << "a/"
                                                        << "a/.";
    QTest::newRow("letters get a full stop") << "Ошибка"
                                             << "Ошибка.";
    QTest::newRow("closing quote is ordered before a full stop") << "\"x\""
                                                                 << "\"x\"";
}

void MainWindowTest::failureText() {
    // A report adds a full stop unless the message is empty or ends in "." or a character before
    // it.
    QFETCH(QString, message);
    QFETCH(QString, text);
    // Inside the class the bare name means the test slot, so "::" is needed to reach the function
    // under test.
    QCOMPARE(::failureText(message), text);
}

void MainWindowTest::failureReportCaptionAndKind() {
    // A handler's failure ends it and is reported once as a failure captioned with the title.
    FakeDesktop desktop;
    bool after = false;
    runHandler(::applicationTitle(), [&] {
        throw std::runtime_error("Bitmap image is not valid");
        // Set only if control came back after the throw.
        after = true;
    });
    // A handler that ends normally must report nothing, so the count below stays at 1.
    runHandler(::applicationTitle(), [] {});
    QVERIFY(!after);
    QCOMPARE(desktop.shown().size(), 1);
    QCOMPARE(desktop.shown()[0].kind, FakeDesktop::Kind::Failure);
    QCOMPARE(desktop.shown()[0].text, QStringLiteral("Bitmap image is not valid."));
    // Follows from the test program's file name, tst_mainwindow; renaming the program changes the
    // expected caption.
    QCOMPARE(desktop.shown()[0].caption, QStringLiteral("Tst_mainwindow"));
}

void MainWindowTest::applicationTitle_data() {
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain name") << "/usr/lib/zorvandel/zorvandel"
                                << "Zorvandel";
    // The folder is dropped first, then GAME.EXE is cut to GAME and becomes "Game".
    QTest::newRow("capitals with extension") << "C:/Games/GAME.EXE"
                                             << "Game";
    // Cutting at the last full stop instead would give "Game.old".
    QTest::newRow("two full stops") << "GAME.OLD.EXE"
                                    << "Game";
    QTest::newRow("mixed case") << "ZorVANdel"
                                << "Zorvandel";
    QTest::newRow("lower-case name gets a capital") << "gAME.exe"
                                                    << "Game";
}

void MainWindowTest::applicationTitle() {
    // The title is the program file name cut at its first full stop, lower case after the first
    // letter.
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    // Takes the path as an argument, so the rows need no program of that name.
    QCOMPARE(applicationTitleFor(programFile), title);
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
