#include "RoundTestSupport.h"

#include "game/round/GridLayout.h"
#include "game/round/SlotTag.h"
#include "game_window/window/Surface.h"
#include "game_window/window/WindowLayout.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>

class RoundGridTest : public QObject {
    Q_OBJECT
private slots:
    void layoutValues_data();
    void layoutValues();
    void buttonGeometry_data();
    void buttonGeometry();
    void tags_data();
    void tags();
    void topicNamesPaintedAThirdBelowTheRowTop();
    void emptyGridFailsWithDivisionByZero_data();
    void emptyGridFailsWithDivisionByZero();
    void negativeCountsLayOutNothing_data();
    void negativeCountsLayOutNothing();
    void secondGameReusesAndShowsEveryButton();
    void smallerSecondGameKeepsTheExtraButtons();
    void startWithoutABaseOnlyShowsStatistics();
};

void RoundGridTest::layoutValues_data() {
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<int>("topics");
    QTest::addColumn<int>("costs");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("colWidth");
    QTest::newRow("five topics, five costs") << 1040 << 5 << 5 << 89 << 70;
    QTest::newRow("nine costs") << 1040 << 5 << 9 << 89 << 39;
    QTest::newRow("one topic, one cost") << 1040 << 1 << 1 << 447 << 353;
    QTest::newRow("negative counts divide toward zero") << 1040 << -2 << -5 << -223 << -70;
    QTest::newRow("short work area gives a negative row") << 590 << 2 << 5 << -1 << 70;
}

void RoundGridTest::layoutValues() {
    // Rows share the height below the accept button, columns eight tenths of the board.
    QFETCH(int, outerHeight);
    QFETCH(int, topics);
    QFETCH(int, costs);
    QCOMPARE(gridTopBelow(QRect(160, 472, 177, 41)), 528);
    QCOMPARE(gridShiftFor(QRect(72, 16, 441, 441), 8), 152);
    QTEST(rowHeightFor(outerHeight, 528, topics), "rowHeight");
    QTEST(colWidthFor(441, costs), "colWidth");
}

void RoundGridTest::buttonGeometry_data() {
    QTest::addColumn<int>("costs");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRect>("place");
    QTest::newRow("slot (2, 3) of five by five") << 5 << 2 << 3 << QRect(300, 617, 70, 89);
    QTest::newRow("first column starts at 160") << 5 << 1 << 1 << QRect(160, 528, 70, 89);
    QTest::newRow("ninth of nine costs ends at 511") << 9 << 5 << 9 << QRect(472, 884, 39, 89);
}

void RoundGridTest::buttonGeometry() {
    // A game start lays out each slot's button by the grid formulas on a 1040-high work area.
    QFETCH(int, costs);
    QFETCH(int, row);
    QFETCH(int, column);
    GameFixture fixture;
    QList<int> costList;
    for (int c = 1; c <= costs; ++c)
        costList << c * 10;
    fixture.chooseAndStart(
        writeBase(fixture, QStringLiteral("base"), {"А", "Б", "В", "Г", "Д"}, costList));
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(GameLayout.GridTop, 528);
    QCOMPARE(GameLayout.TopicLeft, 8);
    QCOMPARE(GameLayout.RowHeight, 89);
    QCOMPARE(GameLayout.GridShift, 152);
    QuestionButton* button = slotButton(row, column);
    QVERIFY(button);
    QTEST(button->geometry(), "place");
    QCOMPARE(button->parentWidget(), fixture.form->surface());
    QVERIFY(!button->isHidden());
    QCOMPARE(button->text(), QString::number(column * 10));
    QCOMPARE(button->font(), fixture.form->font());
    QCOMPARE(questionButtonCount(*fixture.form), 5 * costs);
}

void RoundGridTest::tags_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("tag");
    QTest::newRow("slot (3, 7)") << 3 << 7 << 37;
    QTest::newRow("slot (12, 4)") << 12 << 4 << 124;
    QTest::newRow("slot (100, 9)") << 100 << 9 << 1009;
    QTest::newRow("slot (1, 10)") << 1 << 10 << 110;
}

void RoundGridTest::tags() {
    // A tag is the row's digits followed by the column's.
    QFETCH(int, row);
    QFETCH(int, column);
    QTEST(slotTag(row, column), "tag");
}

void RoundGridTest::topicNamesPaintedAThirdBelowTheRowTop() {
    // Every repaint writes each topic name at the topic's place, left of its row.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(
        writeBase(fixture, QStringLiteral("base"), {"Ж", "Ж", "Ж", "Ж", "Ж"}, {1, 2, 3, 4, 5}));
    QCOMPARE(GridLayout({GameLayout.GridTop, GameLayout.TopicLeft, GameLayout.RowHeight,
                         GameLayout.GridShift, 0})
                 .topicPosition(2),
             QPoint(8, 646));

    const QImage surface = fixture.form->surface()->grab().toImage();
    const QRgb background = surface.pixel(2, 600);
    const int fontHeight = QFontMetrics(fixture.form->surface()->canvasFont).height();
    for (int topic = 1; topic <= 5; ++topic) {
        const int rowTop = 528 + (topic - 1) * 89;
        QRect ink;
        for (int y = rowTop; y < rowTop + 89; ++y)
            for (int x = 0; x < 150; ++x)
                if (surface.pixel(x, y) != background)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY2(!ink.isNull(), "topic name not painted");
        const int nameTop = rowTop + 89 / 3;
        QVERIFY(ink.top() >= nameTop && ink.bottom() < nameTop + fontHeight);
        QVERIFY(ink.left() >= 8 && ink.left() < 8 + fontHeight);
    }
}

void RoundGridTest::emptyGridFailsWithDivisionByZero_data() {
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("gridShift");
    QTest::newRow("no topics: nothing from the row height on")
        << QStringList{"0", "2", "10", "20"} << -1 << -1;
    QTest::newRow("no costs: rows laid out, no button")
        << QStringList{"2", "А", "Б", "0"} << 223 << 152;
}

void RoundGridTest::emptyGridFailsWithDivisionByZero() {
    // A grid without rows or columns cannot be divided up: the start stops with "Division by zero".
    QFETCH(QStringList, base);
    GameFixture fixture;
    GameLayout.GridTop = GameLayout.TopicLeft = GameLayout.RowHeight = GameLayout.GridShift = -1;
    fixture.chooseAndStart(writeBaseLines(fixture, QStringLiteral("base"), base));
    QCOMPARE(fixture.desktop.failures(), QStringList{"Division by zero."});
    QCOMPARE(GameLayout.GridTop, 528);
    QCOMPARE(GameLayout.TopicLeft, 8);
    QTEST(GameLayout.RowHeight, "rowHeight");
    QTEST(GameLayout.GridShift, "gridShift");
    QCOMPARE(questionButtonCount(*fixture.form), 0);
    QVERIFY(!fixture.form->startGameCommand()->isEnabled());
    QVERIFY(!fixture.form->statisticsButton()->isHidden());
}

void RoundGridTest::negativeCountsLayOutNothing_data() {
    QTest::addColumn<QStringList>("base");
    QTest::newRow("negative topic count") << QStringList{"-2", "3", "10", "20", "30"};
    QTest::newRow("negative cost count") << QStringList{"2", "А", "Б", "-1"};
}

void RoundGridTest::negativeCountsLayOutNothing() {
    // A negative count is no failure: the start completes with no button to open.
    QFETCH(QStringList, base);
    GameFixture fixture;
    fixture.chooseAndStart(writeBaseLines(fixture, QStringLiteral("base"), base));
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(questionButtonCount(*fixture.form), 0);
}

void RoundGridTest::secondGameReusesAndShowsEveryButton() {
    // A slot's button is made once and shown again, with its cost, by every later start.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    const QString base = writeBase(fixture, QStringLiteral("base"), {"А", "Б"}, {10, 0});
    fixture.chooseAndStart(base);
    QuestionButton* first = slotButton(2, 2);
    clickButton(first);
    QVERIFY(first->isHidden());

    fixture.chooseAndStart(base);
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(slotButton(2, 2), first);
    QCOMPARE(questionButtonCount(*fixture.form), 4);
    for (int row = 1; row <= 2; ++row) {
        for (int column = 1; column <= 2; ++column) {
            QVERIFY(!slotButton(row, column)->isHidden());
            QCOMPARE(slotButton(row, column)->text(),
                     column == 1 ? QStringLiteral("10") : QStringLiteral("0"));
        }
    }
    clickButton(first);
    QCOMPARE(Game.AskedCount, 1);
    QCOMPARE(Game.CurRow, 2);
    QCOMPARE(Game.CurCol, 2);
}

void RoundGridTest::smallerSecondGameKeepsTheExtraButtons() {
    // Buttons outside a smaller grid keep their place, caption and visibility, and still open.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(
        writeBase(fixture, QStringLiteral("big"), {"А", "Б", "В"}, {10, 20, 30}));
    clickButton(slotButton(3, 1));
    const QRect extraPlace = slotButton(1, 3)->geometry();

    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("small"), {"Г", "Д"}, {5, 6}));
    QCOMPARE(questionButtonCount(*fixture.form), 9);
    QVERIFY(slotButton(3, 1)->isHidden());
    QuestionButton* extra = slotButton(1, 3);
    QVERIFY(!extra->isHidden());
    QCOMPARE(extra->geometry(), extraPlace);
    QCOMPARE(extra->text(), QStringLiteral("30"));
    QCOMPARE(slotButton(1, 2)->text(), QStringLiteral("6"));

    clickButton(extra);
    QCOMPARE(Game.AskedCount, 1);
    QCOMPARE(fixture.form->questionText()->toPlainText(), QStringLiteral("Вопрос 1.3"));
}

void RoundGridTest::startWithoutABaseOnlyShowsStatistics() {
    // Before a base is chosen a start disables itself and shows the statistics button, no more.
    GameFixture fixture;
    fixture.form->chooseBaseCommand()->trigger();
    fixture.form->startGameCommand()->trigger();
    QVERIFY(!fixture.form->startGameCommand()->isEnabled());
    QVERIFY(!fixture.form->statisticsButton()->isHidden());
    QCOMPARE(questionButtonCount(*fixture.form), 0);
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

QTEST_MAIN(RoundGridTest)
#include "tst_round_grid.moc"
