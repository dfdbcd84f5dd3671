/*
 * Plays one complete game on a base of two topics and two costs, working the window's own
 * controls, and compares the window with the Game record as it goes. For each question the slot is
 * pressed, the teams choose and Accept is pressed; then cells are clicked until the board is
 * disabled. cellFor picks the next cell from the current board, and countCells counts owners
 * afresh, which gives a figure to hold against the game's own.
 */
#include "RoundTestSupport.h"

#include "game/round/Statistics.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "game_window/window/WindowLayout.h"

#include <QPushButton>

namespace {

// A cell for the team to press: a rival's while it can afford one, otherwise a free one.
std::optional<QPoint> cellFor(int team) {
    const bool rival = Game.Moves[team] >= 2;
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < BoardSize; ++row) {
            for (int column = 0; column < BoardSize; ++column) {
                // Pole is indexed by row first, while the returned point has the column as x, so
                // callers must swap the two again.
                const int owner = Game.Pole[row][column];
                // With 2 or more moves left the first pass looks for a rival's cell and the second
                // falls back to a free one. With fewer, both passes look for a free cell.
                const bool wanted = (pass == 0 && rival) ? owner != 0 && owner != team : owner == 0;
                if (wanted)
                    return QPoint(column, row);
            }
        }
    }
    // Nothing suitable is left on the board; the caller treats this as a test failure.
    return std::nullopt;
}

OneBased<int, TeamCount> countCells() {
    OneBased<int, TeamCount> cells{};
    // Free cells hold 0 and are skipped, so place 0 of the result stays 0 and the whole array can
    // be compared with Game.TeamCells.
    for (const auto& row : Game.Pole)
        for (int owner : row)
            if (owner >= 1 && owner <= TeamCount)
                ++cells[owner];
    return cells;
}

} // namespace

class RoundWholeGameTest : public QObject {
    Q_OBJECT
private slots:
    void playsAGameToTheStatistics();
};

void RoundWholeGameTest::playsAGameToTheStatistics() {
    // A game played through the controls opens every question and ends with the board's counts.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(
        writeBase(fixture, QStringLiteral("base"), {"Звери", "Реки"}, {3, 5}, 1));
    QCOMPARE(fixture.desktop.failures(), QStringList());
    TForm1& form = *fixture.form;

    // Answers of teams 1..4 per question, the right one being 1.
    const QList<QList<int>> answers{{1, 1, 2, 2}, {2, 2, 2, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}};
    // Here x is the topic's row and y the cost's column. The second question, at cost 5, is
    // answered wrongly by all, so that round has no moves at all.
    const QList<QPoint> order{{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (int question = 0; question < order.size(); ++question) {
        QVERIFY(fixture.desktop.messages().isEmpty());
        clickButton(slotButton(order[question].x(), order[question].y()));
        QCOMPARE(form.questionPanel()->title(), QStringLiteral("Вопрос №%1").arg(question + 1));
        for (int team = 1; team <= 4; ++team) {
            // Checked before each pick, so Accept may come on only with the fourth one.
            QVERIFY(!form.acceptButton()->isEnabled());
            pick(form.answerGroup(team), answers[question][team - 1]);
        }
        QVERIFY(form.acceptButton()->isEnabled());
        clickButton(form.acceptButton());

        int presses = 0;
        while (form.board()->isEnabled()) {
            // A round that never closed the board would loop forever; the limit turns that into a
            // failure.
            QVERIFY2(++presses <= 50, "the round does not end");
            // Read before the click, since the click may already pass the turn to another team.
            const int team = Game.CurTeam;
            QCOMPARE(form.turnLabel()->caption(), QStringLiteral("Ход %1 команды").arg(team));
            const std::optional<QPoint> cell = cellFor(team);
            QVERIFY(cell);
            const int size = GameLayout.CellSize;
            const int ownedBefore = countCells()[team];
            // The click lands in the middle of the cell: with cells of 40, column 2 gives x = 2 *
            // 40 + 20 = 100.
            QTest::mouseClick(form.board(), Qt::LeftButton, {},
                              QPoint(cell->x() * size + size / 2, cell->y() * size + size / 2));
            QCOMPARE(Game.Pole[cell->y()][cell->x()], team);
            QCOMPARE(countCells()[team], ownedBefore + 1);
            QCOMPARE(form.movesLabel(team)->caption(), QString::number(Game.Moves[team]));
        }
        QVERIFY(!form.movesLabel(1)->isVisible());
    }

    QCOMPARE(fixture.desktop.failures(), QStringList());
    // Exactly one message is expected in the whole game, and its numbers come from the test's own
    // count of the board.
    QCOMPARE(fixture.desktop.messages(), QStringList{statisticsText(countCells())});
    QCOMPARE(Game.TeamCells, countCells());
    QCOMPARE(form.turnLabel()->caption(), QString());
    QVERIFY(!form.board()->isEnabled());
    for (const QPoint& slot : order)
        QVERIFY(slotButton(slot.x(), slot.y())->isHidden());
}

QTEST_MAIN(RoundWholeGameTest)
#include "tst_round_wholegame.moc"
