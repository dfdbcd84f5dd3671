#include "board/Board.h"
#include "controls/ImageBox.h"
#include "controls/Label.h"
#include "fakes/GameFixture.h"
#include "game/GameState.h"

#include <QTest>

namespace {

constexpr int Cell = 44;

enum Layout { Start, LastFreeCell, Full };

struct Owner {
    int row;
    int column;
    int team;
};

using Moves = QList<int>; // teams 1..4

// Every cell owned, one quarter of the board per team; LastFreeCell leaves row 5, column 5 free.
void lay(Layout layout) {
    InitPole();
    if (layout == Start)
        return;
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            Game.Pole[row][column] = 1 + (row >= 5 ? 2 : 0) + (column >= 5 ? 1 : 0);
    if (layout == LastFreeCell)
        Game.Pole[5][5] = 0;
}

// A point well inside the cell.
QPoint at(int row, int column) {
    return {column * Cell + 20, row * Cell + 20};
}

const QColor TeamColors[] = {{}, {255, 0, 0}, {0, 0, 255}, {128, 0, 128}, {0, 128, 0}};
const QRgb Pictures[] = {0, qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(128, 0, 128), qRgb(0, 128, 0)};

// A status line that no press writes, so that every write shows.
const QString Untouched = QStringLiteral("untouched");
const QColor UntouchedColor(90, 90, 90);

} // namespace

Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(Owner)

class BoardPressesTest : public QObject {
    Q_OBJECT
private slots:
    void presses_data();
    void presses();
};

void BoardPressesTest::presses_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Moves>("moves");
    QTest::addColumn<int>("curTeam");
    QTest::addColumn<int>("nextTeam");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<QPoint>>("presses");
    QTest::addColumn<QList<Owner>>("taken");
    QTest::addColumn<Moves>("movesAfter");
    QTest::addColumn<int>("curTeamAfter");
    QTest::addColumn<int>("nextTeamAfter");
    QTest::addColumn<int>("statusTeam"); // 0: status line untouched; unread once the round ends
    QTest::addColumn<bool>("recounted");
    QTest::addColumn<bool>("roundEnds");

    // Pixel 44 is the first of column 1, pixel 439 the last of column 9.
    const QList<QPoint> teamOneTakesTwo{QPoint(44, 3 * Cell), QPoint(439, 3 * Cell + 43)};
    const QList<Owner> teamOneTook{{3, 1, 1}, {3, 9, 1}};

    QTest::newRow("cost 2, teams 1 and 3: two free cells pass the turn to team 3")
        << Start << Moves{2, 0, 2, 0} << 1 << 0 << true << teamOneTakesTwo << teamOneTook
        << Moves{0, 0, 2, 0} << 3 << 3 << 3 << true << false;
    QTest::newRow("cost 2, teams 1 and 3: team 3's two free cells end the round")
        << Start << Moves{2, 0, 2, 0} << 1 << 0 << true
        << teamOneTakesTwo + QList<QPoint>{at(6, 3), at(6, 4)}
        << teamOneTook + QList<Owner>{{6, 3, 3}, {6, 4, 3}} << Moves{0, 0, 0, 0} << 3 << 3 << 0
        << true << true;
    QTest::newRow("cost 2, teams 1 and 3: team 3 pays both moves for a rival's cell")
        << Start << Moves{2, 0, 2, 0} << 1 << 0 << true << teamOneTakesTwo + QList<QPoint>{at(0, 0)}
        << teamOneTook + QList<Owner>{{0, 0, 3}} << Moves{0, 0, 0, 0} << 3 << 3 << 0 << true
        << true;
    QTest::newRow("cost 2, teams 1, 2 and 4: the turn goes to the nearest later team")
        << Start << Moves{2, 2, 0, 2} << 1 << 0 << true << teamOneTakesTwo << teamOneTook
        << Moves{0, 2, 0, 2} << 2 << 4 << 2 << true << false;
    QTest::newRow("the turn never goes back to an earlier team with moves")
        << LastFreeCell << Moves{2, 0, 1, 0} << 3 << 0 << true << QList<QPoint>{at(5, 5)}
        << QList<Owner>{{5, 5, 3}} << Moves{2, 0, 0, 0} << 3 << 0 << 0 << true << true;
    QTest::newRow("3 moves, free cells left: second rival's cell refused, the turn stays")
        << Start << Moves{3, 0, 0, 3} << 1 << 0 << true << QList<QPoint>{at(0, 8), at(9, 9)}
        << QList<Owner>{{0, 8, 1}} << Moves{1, 0, 0, 3} << 1 << 4 << 1 << true << false;
    QTest::newRow("3 moves, no free cell: the turn passes right after a rival's cell")
        << Full << Moves{3, 0, 0, 3} << 1 << 0 << true << QList<QPoint>{at(0, 9)}
        << QList<Owner>{{0, 9, 1}} << Moves{1, 0, 0, 3} << 4 << 4 << 4 << true << false;
    QTest::newRow("3 moves, no free cell: the last team's rival cell ends the round")
        << Full << Moves{3, 0, 0, 3} << 1 << 0 << true << QList<QPoint>{at(0, 9), at(0, 0)}
        << QList<Owner>{{0, 9, 1}, {0, 0, 4}} << Moves{1, 0, 0, 1} << 4 << 4 << 0 << true << true;
    QTest::newRow("last free cell: later teams with one move cannot go on")
        << LastFreeCell << Moves{1, 1, 1, 1} << 1 << 0 << true << QList<QPoint>{at(5, 5)}
        << QList<Owner>{{5, 5, 1}} << Moves{0, 1, 1, 1} << 1 << 4 << 0 << true << true;
    QTest::newRow("last free cell: the turn skips a one-move team for a two-move team")
        << LastFreeCell << Moves{1, 1, 2, 0} << 1 << 0 << true << QList<QPoint>{at(5, 5)}
        << QList<Owner>{{5, 5, 1}} << Moves{0, 1, 2, 0} << 3 << 3 << 3 << true << false;
    QTest::newRow("cost 1, only team 4 right, NextTeam never set: one capture ends the round")
        << Start << Moves{0, 0, 0, 1} << 4 << 0 << true << QList<QPoint>{at(4, 4)}
        << QList<Owner>{{4, 4, 4}} << Moves{0, 0, 0, 0} << 4 << 0 << 0 << true << true;
    QTest::newRow("cost 0: the first press takes nothing and ends the round")
        << Start << Moves{0, 0, 0, 0} << 2 << 3 << true << QList<QPoint>{at(4, 4)} << QList<Owner>{}
        << Moves{0, 0, 0, 0} << 2 << 3 << 0 << true << true;
    QTest::newRow("full board, cost 1: the first press takes nothing and ends the round")
        << Full << Moves{1, 1, 0, 0} << 1 << 0 << true << QList<QPoint>{at(9, 9)} << QList<Owner>{}
        << Moves{1, 1, 0, 0} << 1 << 2 << 0 << true << true;
    QTest::newRow("negative cost: free cells keep costing, rivals refused, the round goes on")
        << Start << Moves{-2, -2, 0, 0} << 1 << 0 << true << QList<QPoint>{at(4, 4), at(9, 9)}
        << QList<Owner>{{4, 4, 1}} << Moves{-3, -2, 0, 0} << 1 << 2 << 1 << true << false;
    QTest::newRow("own cell: nothing taken, the status line written again")
        << Start << Moves{2, 0, 0, 0} << 1 << 0 << true << QList<QPoint>{at(0, 0)} << QList<Owner>{}
        << Moves{2, 0, 0, 0} << 1 << 1 << 1 << true << false;
    QTest::newRow("pixel column 440 is no cell: nothing happens")
        << Start << Moves{2, 0, 0, 0} << 1 << 0 << true << QList<QPoint>{QPoint(440, 100)}
        << QList<Owner>{} << Moves{2, 0, 0, 0} << 1 << 0 << 0 << false << false;
    QTest::newRow("pixel row 440 is no cell: nothing happens")
        << Start << Moves{2, 0, 0, 0} << 1 << 0 << true << QList<QPoint>{QPoint(100, 440)}
        << QList<Owner>{} << Moves{2, 0, 0, 0} << 1 << 0 << 0 << false << false;
    QTest::newRow("disabled board: the press reaches nothing")
        << Start << Moves{2, 0, 0, 0} << 1 << 0 << false << QList<QPoint>{at(4, 4)}
        << QList<Owner>{} << Moves{2, 0, 0, 0} << 1 << 0 << 0 << false << false;
}

void BoardPressesTest::presses() {
    // A press takes a free cell for one move or a rival's for two, passes the turn only forward
    // to a team that can move, and ends the round when NextTeam cannot move.
    QFETCH(Layout, layout);
    QFETCH(Moves, moves);
    QFETCH(int, curTeam);
    QFETCH(int, nextTeam);
    QFETCH(bool, enabled);
    QFETCH(QList<QPoint>, presses);
    QFETCH(QList<Owner>, taken);
    QFETCH(Moves, movesAfter);
    QFETCH(int, curTeamAfter);
    QFETCH(int, nextTeamAfter);
    QFETCH(int, statusTeam);
    QFETCH(bool, recounted);
    QFETCH(bool, roundEnds);

    GameFixture fixture;
    TForm1& form = *fixture.form;
    lay(layout);
    form.StartPole();
    DrawPole(*form.Image1);
    form.ReCount();
    const auto poleBefore = Game.Pole;
    // A game with questions left, so that the end of the round asks for the next one.
    Game.TopicCount = 5;
    Game.CostCount = 6;
    Game.AskedCount = 1;
    // The round as accepting the answers sets it up.
    for (int team = 1; team <= TeamCount; ++team) {
        Game.Moves[team] = moves[team - 1];
        form.movesLabel(team)->setCaption(QString::number(moves[team - 1]));
        form.movesLabel(team)->show();
    }
    Game.CurTeam = curTeam;
    Game.NextTeam = nextTeam;
    form.Label5->setCaption(Untouched);
    form.Label5->setFontColor(UntouchedColor);
    form.Image1->setEnabled(enabled);
    // Stale counts show whether the press counted the board again.
    Game.FreeCells = -1;

    for (const QPoint& press : presses)
        QTest::mouseClick(form.Image1, Qt::LeftButton, {}, press);

    auto expectedPole = poleBefore;
    for (const Owner& owner : taken)
        expectedPole[owner.row][owner.column] = owner.team;
    QCOMPARE(Game.Pole, expectedPole);
    for (const Owner& owner : taken)
        QCOMPARE(form.Image1->bitmap().pixel(owner.column * Cell + 22, owner.row * Cell + 22),
                 Pictures[owner.team]);
    for (int team = 1; team <= TeamCount; ++team) {
        QCOMPARE(Game.Moves[team], movesAfter[team - 1]);
        QCOMPARE(form.movesLabel(team)->caption(), QString::number(movesAfter[team - 1]));
    }
    QCOMPARE(Game.CurTeam, curTeamAfter);
    QCOMPARE(Game.NextTeam, nextTeamAfter);
    if (recounted)
        QCOMPARE(Game.FreeCells + Game.TeamCells[1] + Game.TeamCells[2] + Game.TeamCells[3] +
                     Game.TeamCells[4],
                 100);
    else
        QCOMPARE(Game.FreeCells, -1);
    // Ending the round closes the board; the status line is then the next question's.
    QCOMPARE(form.Image1->isEnabled(), enabled && !roundEnds);
    if (roundEnds)
        return;
    if (statusTeam == 0) {
        QCOMPARE(form.Label5->caption(), Untouched);
        QCOMPARE(form.Label5->fontColor(), UntouchedColor);
    } else {
        QCOMPARE(form.Label5->caption(), QStringLiteral("Ход %1 команды").arg(statusTeam));
        QCOMPARE(form.Label5->fontColor(), TeamColors[statusTeam]);
    }
}

QTEST_MAIN(BoardPressesTest)
#include "tst_board_presses.moc"
