/*
 * Drives the editor window through a fake desktop and checks its question grid: headings, cell
 * states, labels, the problem list, limits, and moving or removing topics and costs. Each test
 * builds its own EditorFixture and starts either from a base file written into a BaseFolder or
 * from an empty base that it fills itself. Replies to dialogs are queued in editor.desktop before
 * the command that asks for them, and what the window showed is read back from there by kind.
 * Slots count rows and columns from 1, while Qt header sections count from 0.
 */
#include "fakes/EditorFixture.h"
#include "fakes/TestFiles.h"

#include "editor/widgets/GridModel.h"
#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/QuestionTextEdit.h"
#include "editor/widgets/StartGuide.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

using Kind = FakeDesktop::Kind;
using State = GridModel::State;

// A base of rows × columns questions, each reading "rR cC", right answer 1, written as files
// in folder.
QString writeBase(const BaseFolder& folder, int rows, int columns) {
    // The layout is the topic count, the topic names, the cost count, the costs, then a file name
    // and a right answer per question, row by row. For 2 rows and 1 column that is 2, T1, T2, 1,
    // 10, r1c1.txt, 1, r2c1.txt, 1.
    QByteArray base = QByteArray::number(rows) + "\r\n";
    for (int row = 1; row <= rows; ++row)
        base += "T" + QByteArray::number(row) + "\r\n";
    base += QByteArray::number(columns) + "\r\n";
    // Costs are ten times the column number, which lets a test divide by 10 to find the column a
    // cost came from.
    for (int column = 1; column <= columns; ++column)
        base += QByteArray::number(column * 10) + "\r\n";
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            // The same string serves as file name and question text, so a question still tells its
            // first row and column after it has been moved.
            const QByteArray name =
                "r" + QByteArray::number(row) + "c" + QByteArray::number(column);
            folder.write(QString::fromLatin1(name + ".txt"), name);
            base += name + ".txt\r\n1\r\n";
        }
    }
    return folder.write(QStringLiteral("base.txt"), base);
}

// Reads the model, not the pane, so the result does not depend on which cell is selected. The slot
// must exist in the base.
QString textAt(const EditorFixture& editor, Slot slot) {
    return editor.window->base().model().question(slot.row, slot.column).text->toPlainText();
}

// Builds a new list on each call, so inside QTRY_COMPARE every retry sees the problem list as it
// stands at that moment.
QStringList problemLines(const EditorFixture& editor) {
    QStringList lines;
    for (int i = 0; i < editor.driver().problemList().count(); ++i)
        lines << editor.driver().problemList().item(i)->text();
    return lines;
}

} // namespace

// QTest runs a slot once for each row that the slot of the same name with _data added has set up.
// QFETCH then reads that row's values by column name, so names and types must agree in both.
class EditorGridTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void gridShowsTheBaseAsTheGameLaysItOut();
    void statesAndProblemsFollowEdits();
    void clickingAProblemSelectsItsCell();
    void checkReportIsTheCheckers();
    void limitsAreRefused_data();
    void limitsAreRefused();
    void rowsAndColumnsMoveWithTheirQuestions_data();
    void rowsAndColumnsMoveWithTheirQuestions();
    void newBaseShowsHowToBegin();
    void cellLabelsNameTheRightAnswer_data();
    void cellLabelsNameTheRightAnswer();
    void rightAnswerStartsUnchosen();
};

void EditorGridTest::gridShowsTheBaseAsTheGameLaysItOut() {
    // A row per topic headed by its name, a column per cost headed by its value, in the base's
    // order.
    EditorFixture editor;
    BaseFolder folder;
    // Unequal numbers of rows and columns make a swap of the two show up in the counts.
    QVERIFY(editor.window->openBase(writeBase(folder, 3, 2)));
    const GridModel& grid = editor.driver().gridModel();
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.columnCount(), 2);
    // Header sections start at 0: section 2 is the third topic and section 1 the second cost, 20.
    // indexOf below takes a slot counted from 1.
    QCOMPARE(grid.headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("T3"));
    QCOMPARE(grid.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("20"));
    QVERIFY(grid.data(grid.indexOf({2, 1}), Qt::DisplayRole)
                .toString()
                .contains(QStringLiteral("r2c1")));
}

void EditorGridTest::statesAndProblemsFollowEdits() {
    // Cells show filled, empty and faulty questions, with the checker's wording as tooltip and in
    // the list below, and follow every edit at once, without a save.
    EditorFixture editor;
    BaseFolder folder;
    folder.write(QStringLiteral("q.txt"), "Question");
    // One topic with three costs, one for each state: the first question is complete, the second
    // has right answer 9, which is no valid choice, and the third names none.txt, which is never
    // written.
    const QString file = folder.write(
        QStringLiteral("base.txt"),
        "1\r\nT\r\n3\r\n10\r\n20\r\n30\r\nq.txt\r\n1\r\nq.txt\r\n9\r\nnone.txt\r\n1\r\n");
    QVERIFY(editor.window->openBase(file));
    GridModel& grid = editor.driver().gridModel();
    QTRY_COMPARE(grid.stateOf({1, 2}), State::Problem);
    QCOMPARE(grid.stateOf({1, 1}), State::Filled);
    QCOMPARE(grid.stateOf({1, 3}), State::Empty);
    const QString tooltip = grid.data(grid.indexOf({1, 2}), Qt::ToolTipRole).toString();
    QVERIFY2(tooltip.contains(QStringLiteral("номер верного ответа 9")), qPrintable(tooltip));
    QVERIFY(problemLines(editor).join(u'\n').contains(QStringLiteral("номер верного ответа 9")));

    // The cell is selected first because the answer goes to the selected question. Here 2 replaces
    // the faulty 9.
    editor.selectCell({1, 2});
    editor.chooseAnswer(2);
    QTRY_COMPARE(grid.stateOf({1, 2}), State::Filled);
    QVERIFY(!problemLines(editor).join(u'\n').contains(QStringLiteral("номер верного ответа")));

    // The base already gives this question right answer 1, so text alone is enough to make it
    // Filled.
    editor.selectCell({1, 3});
    editor.typeText(QStringLiteral("Новый вопрос"));
    QTRY_COMPARE(grid.stateOf({1, 3}), State::Filled);
    // A base without problems leaves one line in the list, not none, so the whole list is compared
    // with that line.
    QTRY_COMPARE(problemLines(editor),
                 QStringList{QStringLiteral("Замечаний нет: база готова к игре.")});
    QVERIFY(editor.window->isWindowModified());
}

void EditorGridTest::clickingAProblemSelectsItsCell() {
    // A problem in the list, clicked, selects the question it is about.
    EditorFixture editor;
    BaseFolder folder;
    folder.write(QStringLiteral("q.txt"), "Question");
    // Two topics by two costs. The first three questions have right answer 1 and the last has 5,
    // so the fault lies at row 2, column 2.
    const QString file =
        folder.write(QStringLiteral("base.txt"),
                     "2\r\nA\r\nB\r\n2\r\n10\r\n20\r\nq.txt\r\n1\r\nq.txt\r\n1\r\nq.txt\r\n1\r\n"
                     "q.txt\r\n5\r\n");
    QVERIFY(editor.window->openBase(file));
    QTRY_VERIFY(editor.driver().problemList().count() == 1);
    // The selection starts at another cell, so the comparison after the click proves that the
    // click moved it.
    QCOMPARE(editor.window->currentSlot(), std::optional<Slot>(Slot{1, 1}));
    QListWidget& list = editor.driver().problemList();
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // the viewport's coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(0)).center());
    QCOMPARE(editor.window->currentSlot(), std::optional<Slot>(Slot{2, 2}));
}

void EditorGridTest::checkReportIsTheCheckers() {
    // "Проверка" reports the base as it stands, unsaved edits included, in the checker's words:
    // each problem with its topic and cost, the grid of marks and the verdict.
    EditorFixture editor;
    BaseFolder folder;
    QVERIFY(editor.window->openBase(writeBase(folder, 2, 2)));
    // Only the text in the editor is cleared; r2c1.txt on disk still holds its words. A report
    // made from the files would therefore miss this problem.
    editor.selectCell({2, 1});
    QTest::keySequence(editor.driver().pane().textEdit(), QKeySequence::SelectAll);
    QTest::keyClick(editor.driver().pane().textEdit(), Qt::Key_Delete);
    QVERIFY(editor.window->isWindowModified());
    editor.driver().trigger(EditorCommand::Check);
    QCOMPARE(editor.desktop.count(Kind::Report), 1);
    const QString report = editor.desktop.textsOf(Kind::Report).first();
    QVERIFY2(report.contains(QStringLiteral("тема 2 «T2», стоимость №1 (10): ")),
             qPrintable(report));
    // One line of the grid of marks: "!" for the emptied question, "+" for the good one, then the
    // topic's name. The spacing is part of the comparison.
    QVERIFY2(report.contains(QStringLiteral("тема 2     !     +   T2")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Замечаний: 1. Исправьте их до игры.")),
             qPrintable(report));
}

void EditorGridTest::limitsAreRefused_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("addTopic");
    QTest::addColumn<QString>("said");
    // Each base is filled exactly to one limit, so the single added topic or cost is the first
    // that does not fit.
    QTest::newRow("101st topic") << 100 << 1 << true << QStringLiteral("100 тем");
    QTest::newRow("11th cost") << 1 << 10 << false << QStringLiteral("10 стоимостей");
}

void EditorGridTest::limitsAreRefused() {
    // The game has room for 100 topics and 10 costs: one more is refused with a message that
    // says so, and the base stays as it was.
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, addTopic);
    QFETCH(QString, said);
    EditorFixture editor;
    BaseFolder folder;
    QVERIFY(editor.window->openBase(writeBase(folder, rows, columns)));
    // Both replies are queued so that the same lines serve either command: a topic takes its name
    // from texts, a cost its value from numbers.
    editor.desktop.texts.append(QStringLiteral("Лишняя"));
    editor.desktop.numbers.append(5);
    editor.driver().trigger(addTopic ? EditorCommand::AddTopic : EditorCommand::AddCost);
    QCOMPARE(editor.desktop.count(Kind::Failure), 1);
    QVERIFY2(editor.desktop.textsOf(Kind::Failure).first().contains(said),
             qPrintable(editor.desktop.textsOf(Kind::Failure).first()));
    QCOMPARE(editor.window->base().model().topicCount(), rows);
    QCOMPARE(editor.window->base().model().costCount(), columns);
    QVERIFY(!editor.window->isWindowModified());
}

void EditorGridTest::rowsAndColumnsMoveWithTheirQuestions_data() {
    // An index into the commands array of the test, so the numbers here and the order there must
    // change together.
    QTest::addColumn<int>("command");
    QTest::addColumn<Slot>("from");
    QTest::addColumn<QStringList>("topics");
    QTest::addColumn<QList<int>>("costs");
    QTest::addColumn<QString>("atFirst");
    // T1 moves below T2, which brings T2's first question, r2c1, to slot {1, 1}.
    QTest::newRow("topic down") << 0 << Slot{1, 1} << QStringList{"T2", "T1", "T3"}
                                << QList<int>{10, 20} << QStringLiteral("r2c1");
    QTest::newRow("topic up") << 1 << Slot{3, 2} << QStringList{"T1", "T3", "T2"}
                              << QList<int>{10, 20} << QStringLiteral("r1c1");
    QTest::newRow("cost right") << 2 << Slot{2, 1} << QStringList{"T1", "T2", "T3"}
                                << QList<int>{20, 10} << QStringLiteral("r1c2");
    // The selected column plays no part here: row 1 goes whole, and T2 with both its questions
    // becomes the first topic.
    QTest::newRow("topic removed") << 3 << Slot{1, 2} << QStringList{"T2", "T3"}
                                   << QList<int>{10, 20} << QStringLiteral("r2c1");
    QTest::newRow("cost removed") << 4 << Slot{1, 1} << QStringList{"T1", "T2", "T3"}
                                  << QList<int>{20} << QStringLiteral("r1c2");
}

void EditorGridTest::rowsAndColumnsMoveWithTheirQuestions() {
    // Moving or removing a topic or a cost takes its questions along; the others keep theirs.
    QFETCH(int, command);
    QFETCH(Slot, from);
    QFETCH(QStringList, topics);
    QFETCH(QList<int>, costs);
    QFETCH(QString, atFirst);
    EditorFixture editor;
    BaseFolder folder;
    QVERIFY(editor.window->openBase(writeBase(folder, 3, 2)));
    // The commands act on the selected cell, so from decides which topic or cost moves or goes.
    editor.selectCell(from);
    const EditorCommand commands[] = {EditorCommand::TopicDown, EditorCommand::TopicUp,
                                      EditorCommand::CostRight, EditorCommand::RemoveTopic,
                                      EditorCommand::RemoveCost};
    editor.driver().trigger(commands[command]);
    const BaseModel& model = editor.window->base().model();
    QStringList topicNames;
    for (int row = 1; row <= model.topicCount(); ++row)
        topicNames << model.topic(row);
    QList<int> costValues;
    for (int column = 1; column <= model.costCount(); ++column)
        costValues << model.cost(column);
    QCOMPARE(topicNames, topics);
    QCOMPARE(costValues, costs);
    // The loop below works out each expected text from the current headings. After "cost right",
    // slot {2, 1} has topic T2 and cost 20, so it must read r2c2: "T2" without its first letter,
    // and 20 / 10.
    QCOMPARE(textAt(editor, {1, 1}), atFirst);
    // Every question still reads its own place in the original base.
    for (int row = 1; row <= model.topicCount(); ++row)
        for (int column = 1; column <= model.costCount(); ++column)
            QCOMPARE(
                textAt(editor, {row, column}),
                QStringLiteral("r%1c%2").arg(model.topic(row).mid(1)).arg(model.cost(column) / 10));
}

void EditorGridTest::newBaseShowsHowToBegin() {
    // A base without topics or costs shows, where its grid will be, how to begin, with the
    // commands that add a topic, add a cost and import a table at hand; the grid takes its place
    // once both are there.
    EditorFixture editor;
    EditorWindow& window = *editor.window;
    const EditorDriver driver = editor.driver();
    StartGuide& guide = driver.startGuide();
    QVERIFY(guide.isVisible());
    QVERIFY(!driver.grid().isVisible());

    // The button is looked up by the command's own action. The pointer is tested before use, so a
    // guide without that button fails the test instead of crashing it.
    QToolButton* table = guide.buttonFor(&driver.action(EditorCommand::ImportTable));
    QVERIFY(table && table->isVisible());
    // No file is queued, so the click only has to ask for a table. The topic count of 1 further
    // down confirms that nothing was imported.
    QTest::mouseClick(table, Qt::LeftButton);
    QCOMPARE(editor.desktop.count(Kind::Table), 1);

    // The name must be waiting before the click, since the command asks for it while the click is
    // handled.
    editor.desktop.texts.append(QStringLiteral("Реки"));
    QToolButton* topic = guide.buttonFor(&driver.action(EditorCommand::AddTopic));
    QVERIFY(topic && topic->isVisible());
    QTest::mouseClick(topic, Qt::LeftButton);
    QCOMPARE(window.base().model().topicCount(), 1);
    QVERIFY(guide.isVisible());

    editor.desktop.numbers.append(10);
    QToolButton* cost = guide.buttonFor(&driver.action(EditorCommand::AddCost));
    QVERIFY(cost && cost->isVisible());
    QTest::mouseClick(cost, Qt::LeftButton);
    QCOMPARE(window.base().model().costCount(), 1);
    QVERIFY(!guide.isVisible());
    QVERIFY(driver.grid().isVisible());

    // The cost is still there, but a base needs both a topic and a cost to have a cell, so the
    // guide comes back.
    driver.trigger(EditorCommand::RemoveTopic);
    QVERIFY(guide.isVisible());
}

void EditorGridTest::cellLabelsNameTheRightAnswer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer"); // 0: none chosen
    QTest::addColumn<QString>("label");
    // Only a question with neither text nor answer goes without a note on the answer. Once either
    // is there, the note follows the text, or the placeholder for empty text.
    QTest::newRow("not begun") << QString() << 0 << QStringLiteral("— пусто —");
    QTest::newRow("no answer yet") << QStringLiteral("Самая длинная река?") << 0
                                   << QStringLiteral("Самая длинная река? · ответ не выбран");
    QTest::newRow("answered") << QStringLiteral("Самая длинная река?") << 1
                              << QStringLiteral("Самая длинная река? · ответ 1");
    QTest::newRow("answer without text") << QString() << 3 << QStringLiteral("— пусто — · ответ 3");
}

void EditorGridTest::cellLabelsNameTheRightAnswer() {
    // A cell names its right answer as such, after the question's first line, so that the
    // answer's number is never read for the cost.
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(QString, label);
    EditorFixture editor;
    editor.addTopic(QStringLiteral("Реки"));
    // The cost equals the right answer of the "answered" row, the case where a bare 1 in the cell
    // could be taken for either.
    editor.addCost(1);
    editor.selectCell({1, 1});
    // A value the row leaves out is not entered at all, so the new question keeps its initial
    // state; 0 is not among the choices, which run from 1 to 4.
    if (!text.isEmpty())
        editor.typeText(text);
    if (answer > 0)
        editor.chooseAnswer(answer);
    const GridModel& grid = editor.driver().gridModel();
    QCOMPARE(grid.data(grid.indexOf({1, 1}), Qt::DisplayRole).toString(), label);
}

void EditorGridTest::rightAnswerStartsUnchosen() {
    // A new question has no right answer until one is chosen, and is a problem until then: red,
    // listed, in the checker's words. Its base file holds 0 for it, and opens with none chosen.
    EditorFixture editor;
    editor.addTopic(QStringLiteral("Реки"));
    editor.addCost(10);
    // The second question will get an answer, so the saved file shows an unchosen and a chosen one
    // side by side.
    editor.addCost(20);
    editor.selectCell({1, 1});
    QuestionPane& pane = editor.driver().pane();
    for (int answer = 1; answer <= 4; ++answer)
        QVERIFY(!pane.answerChoice(answer)->isChecked());
    QCOMPARE(pane.answerBox()->title(), QStringLiteral("Верный ответ: не выбран"));
    editor.typeText(QStringLiteral("Самая длинная река?"));
    GridModel& grid = editor.driver().gridModel();
    QTRY_COMPARE(grid.stateOf({1, 1}), State::Problem);
    const QString unchosen = QStringLiteral(
        "тема 1 «Реки», стоимость №1 (10): номер верного ответа 0 — ответ не выбран: верно не "
        "ответит ни одна команда");
    // QStringList::contains matches a whole entry, so the line must equal this wording exactly,
    // not just include it.
    QVERIFY2(problemLines(editor).contains(unchosen), qPrintable(problemLines(editor).join(u'\n')));

    editor.selectCell({1, 2});
    editor.typeText(QStringLiteral("Самая высокая гора?"));
    editor.chooseAnswer(2);
    QTRY_COMPARE(grid.stateOf({1, 2}), State::Filled);
    QCOMPARE(pane.answerBox()->title(), QStringLiteral("Верный ответ"));

    const QString file = editor.path(QStringLiteral("base.txt"));
    editor.saveAs(file);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Topics, costs, then a file name and an answer per question.
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QCOMPARE(lines.value(6), QByteArray("0\r"));
    QCOMPARE(lines.value(8), QByteArray("2\r"));

    QVERIFY(editor.window->openBase(file));
    QCOMPARE(editor.window->base().model().question(1, 1).rightAnswer, 0);
    // Opening has replaced the base, so the cell is selected again to make the pane show the
    // question as read from the file.
    editor.selectCell({1, 1});
    for (int answer = 1; answer <= 4; ++answer)
        QVERIFY(!pane.answerChoice(answer)->isChecked());
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included here, below the
// definition it needs.
QTEST_MAIN(EditorGridTest)
#include "tst_editor_grid.moc"
