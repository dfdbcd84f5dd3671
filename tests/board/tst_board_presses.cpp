/*
 * Clicks on the real board control and checks everything the presses leave behind: owners, drawn
 * colours, moves, turn, counts, status line and whether the round ended. A Press row describes the
 * state before, the clicks and the state expected after. The test lays and draws the board, puts
 * the round into the global Game and the form's labels, plants stale values, clicks, and compares.
 * That order is needed, because the board copy and the stale values must come after the set-up for
 * later differences to be due to the presses.
 */
#include "fakes/GameFixture.h"
#include "game/board/Board.h"
#include "game/board/Teams.h"
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "game_window/window/BoardDrawing.h"

#include <QTest>

namespace {

// Cell edge in pixels on the fixture's board, used to turn rows and columns into click and sample
// points.
constexpr int Cell = 44;

// Start keeps what InitPole lays: a 2 x 2 block in each corner and 84 free cells.
enum Layout { Start, LastFreeCell, Full };

// A cell that changes hands, by zero-based row and column, with the team that owns it after the
// last press.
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
    // Row 0, column 9 gives 1 + 0 + 1 = 2 and row 9, column 9 gives 1 + 2 + 1 = 4. These owners
    // decide which presses in the table hit a rival's cell.
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            Game.Pole[row][column] = 1 + (row >= 5 ? 2 : 0) + (column >= 5 ? 1 : 0);
    if (layout == LastFreeCell)
        Game.Pole[5][5] = 0;
}

// A point well inside the cell.
QPoint at(int row, int column) {
    // QPoint takes x first, so the column comes before the row: row 6, column 3 becomes (152,
    // 284).
    return {column * Cell + 20, row * Cell + 20};
}

// A status line that no press writes, so that every write shows.
const QString Untouched = QStringLiteral("untouched");
const QColor UntouchedColor(90, 90, 90);

// One row of presses: the board and the round before them, the presses, and what they leave.
struct Press {
    Layout layout;
    // Index 0 belongs to team 1, one less than in Game.Moves.
    Moves moves;
    int curTeam;
    // The value before the presses; 0 is no team.
    int nextTeam;
    bool enabled;
    // Pixel positions rather than cells, so that rows can also aim at cell edges and past the last
    // column or row.
    QList<QPoint> presses;
    // Only the cells that change; any other change on the board fails the test.
    QList<Owner> taken;
    Moves movesAfter;
    int curTeamAfter;
    // The table's values follow one pattern: after a press that counts, NextTeam is the last team
    // from the current one onwards whose moves are not zero, and it keeps its old value if there
    // is none. It can thus be the current team itself, and it need not be the team that moves
    // next.
    int nextTeamAfter;
    int statusTeam; // 0: status line untouched; unread once the round ends
    // Whether a press got as far as counting the board. This is also true for presses that take
    // nothing but do hit a cell.
    bool recounted;
    bool roundEnds;
};

} // namespace

// Qt Test stores column values in QVariant, so the type used as a column has to be a metatype,
// declared at global scope.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(Owner)
Q_DECLARE_METATYPE(Press)

class BoardPressesTest : public QObject {
    Q_OBJECT
private slots:
    void presses_data();
    void presses();
};

void BoardPressesTest::presses_data() {
    QTest::addColumn<Press>("press");

    // Pixel 44 is the first of column 1, pixel 439 the last of column 9.
    const QList<QPoint> teamOneTakesTwo{QPoint(44, 3 * Cell), QPoint(439, 3 * Cell + 43)};
    // (44, 132) is the first pixel of row 3, column 1, and (439, 175) the last of row 3, column 9.
    // Both cells are free at the start, so together they cost team 1 two moves.
    const QList<Owner> teamOneTook{{3, 1, 1}, {3, 9, 1}};

    // Team 1 goes from 2 moves to 1 and then to 0, and only then does the turn pass. Team 3 is the
    // only later team with moves, so CurTeam and NextTeam are both 3.
    QTest::newRow("cost 2, teams 1 and 3: two free cells pass the turn to team 3")
        << Press{.layout = Start,
                 .moves = Moves{2, 0, 2, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = teamOneTakesTwo,
                 .taken = teamOneTook,
                 .movesAfter = Moves{0, 0, 2, 0},
                 .curTeamAfter = 3,
                 .nextTeamAfter = 3,
                 .statusTeam = 3,
                 .recounted = true,
                 .roundEnds = false};
    // After the fourth press team 3 has 0 moves and no later team has any. NextTeam finds nobody
    // new and stays 3, a team that can no longer move, so the round ends.
    QTest::newRow("cost 2, teams 1 and 3: team 3's two free cells end the round")
        << Press{.layout = Start,
                 .moves = Moves{2, 0, 2, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = teamOneTakesTwo + QList<QPoint>{at(6, 3), at(6, 4)},
                 .taken = teamOneTook + QList<Owner>{{6, 3, 3}, {6, 4, 3}},
                 .movesAfter = Moves{0, 0, 0, 0},
                 .curTeamAfter = 3,
                 .nextTeamAfter = 3,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // Row 0, column 0 is team 1's, so one press takes both of team 3's moves and the round ends a
    // press earlier than with free cells.
    QTest::newRow("cost 2, teams 1 and 3: team 3 pays both moves for a rival's cell")
        << Press{.layout = Start,
                 .moves = Moves{2, 0, 2, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = teamOneTakesTwo + QList<QPoint>{at(0, 0)},
                 .taken = teamOneTook + QList<Owner>{{0, 0, 3}},
                 .movesAfter = Moves{0, 0, 0, 0},
                 .curTeamAfter = 3,
                 .nextTeamAfter = 3,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // CurTeam becomes 2, the first later team able to move, while NextTeam becomes 4, the last one
    // with moves.
    QTest::newRow("cost 2, teams 1, 2 and 4: the turn goes to the nearest later team")
        << Press{.layout = Start,
                 .moves = Moves{2, 2, 0, 2},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = teamOneTakesTwo,
                 .taken = teamOneTook,
                 .movesAfter = Moves{0, 2, 0, 2},
                 .curTeamAfter = 2,
                 .nextTeamAfter = 4,
                 .statusTeam = 2,
                 .recounted = true,
                 .roundEnds = false};
    // Team 1 still has 2 moves, enough for a rival's cell, but only teams after 3 are looked at.
    // NextTeam therefore stays 0 and the round ends.
    QTest::newRow("the turn never goes back to an earlier team with moves")
        << Press{.layout = LastFreeCell,
                 .moves = Moves{2, 0, 1, 0},
                 .curTeam = 3,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(5, 5)},
                 .taken = QList<Owner>{{5, 5, 3}},
                 .movesAfter = Moves{2, 0, 0, 0},
                 .curTeamAfter = 3,
                 .nextTeamAfter = 0,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // The first rival's cell brings team 1 from 3 moves to 1. The second costs 2 and is refused,
    // but the remaining move can still buy a free cell, so the turn stays with team 1.
    QTest::newRow("3 moves, free cells left: second rival's cell refused, the turn stays")
        << Press{.layout = Start,
                 .moves = Moves{3, 0, 0, 3},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(0, 8), at(9, 9)},
                 .taken = QList<Owner>{{0, 8, 1}},
                 .movesAfter = Moves{1, 0, 0, 3},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 4,
                 .statusTeam = 1,
                 .recounted = true,
                 .roundEnds = false};
    // Team 1 is also left with 1 move here, but without free cells it can buy nothing. The turn
    // passes although its moves are not used up.
    QTest::newRow("3 moves, no free cell: the turn passes right after a rival's cell")
        << Press{.layout = Full,
                 .moves = Moves{3, 0, 0, 3},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(0, 9)},
                 .taken = QList<Owner>{{0, 9, 1}},
                 .movesAfter = Moves{1, 0, 0, 3},
                 .curTeamAfter = 4,
                 .nextTeamAfter = 4,
                 .statusTeam = 4,
                 .recounted = true,
                 .roundEnds = false};
    // Each team captures once, from 3 moves to 1. Team 4 has nobody after it and cannot use its
    // last move, so the round ends with moves left over.
    QTest::newRow("3 moves, no free cell: the last team's rival cell ends the round")
        << Press{.layout = Full,
                 .moves = Moves{3, 0, 0, 3},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(0, 9), at(0, 0)},
                 .taken = QList<Owner>{{0, 9, 1}, {0, 0, 4}},
                 .movesAfter = Moves{1, 0, 0, 1},
                 .curTeamAfter = 4,
                 .nextTeamAfter = 4,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // Taking row 5, column 5 fills the board, so a cell now costs at least two moves. NextTeam is
    // 4 because that team has a move, yet one is too few, and this ends the round.
    QTest::newRow("last free cell: later teams with one move cannot go on")
        << Press{.layout = LastFreeCell,
                 .moves = Moves{1, 1, 1, 1},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(5, 5)},
                 .taken = QList<Owner>{{5, 5, 1}},
                 .movesAfter = Moves{0, 1, 1, 1},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 4,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // Team 2's single move is worthless on a full board, while team 3's two buy a rival's cell.
    // CurTeam jumps from 1 to 3.
    QTest::newRow("last free cell: the turn skips a one-move team for a two-move team")
        << Press{.layout = LastFreeCell,
                 .moves = Moves{1, 1, 2, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(5, 5)},
                 .taken = QList<Owner>{{5, 5, 1}},
                 .movesAfter = Moves{0, 1, 2, 0},
                 .curTeamAfter = 3,
                 .nextTeamAfter = 3,
                 .statusTeam = 3,
                 .recounted = true,
                 .roundEnds = false};
    // Team 4 is the last team and its only move is spent, so NextTeam never gets a value. The 0 it
    // started with must end the round too.
    QTest::newRow("cost 1, only team 4 right, NextTeam never set: one capture ends the round")
        << Press{.layout = Start,
                 .moves = Moves{0, 0, 0, 1},
                 .curTeam = 4,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(4, 4)},
                 .taken = QList<Owner>{{4, 4, 4}},
                 .movesAfter = Moves{0, 0, 0, 0},
                 .curTeamAfter = 4,
                 .nextTeamAfter = 0,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // The pressed cell is free, but team 2 has no move to pay with: its count stays 0 and does not
    // drop to -1. NextTeam keeps its 3, and with 0 moves that team cannot play, so the round ends.
    QTest::newRow("cost 0: the first press takes nothing and ends the round")
        << Press{.layout = Start,
                 .moves = Moves{0, 0, 0, 0},
                 .curTeam = 2,
                 .nextTeam = 3,
                 .enabled = true,
                 .presses = QList<QPoint>{at(4, 4)},
                 .taken = QList<Owner>{},
                 .movesAfter = Moves{0, 0, 0, 0},
                 .curTeamAfter = 2,
                 .nextTeamAfter = 3,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // Row 9, column 9 is team 4's and costs 2, more than the single move of team 1. Team 2 is no
    // better off, so the round ends without a capture and both keep their move.
    QTest::newRow("full board, cost 1: the first press takes nothing and ends the round")
        << Press{.layout = Full,
                 .moves = Moves{1, 1, 0, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(9, 9)},
                 .taken = QList<Owner>{},
                 .movesAfter = Moves{1, 1, 0, 0},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 2,
                 .statusTeam = 0,
                 .recounted = true,
                 .roundEnds = true};
    // A free cell is refused at 0 moves but taken at -2, which falls to -3. The rival's cell still
    // needs two moves and is refused. As the count is not zero, the turn stays and the round does
    // not end.
    QTest::newRow("negative cost: free cells keep costing, rivals refused, the round goes on")
        << Press{.layout = Start,
                 .moves = Moves{-2, -2, 0, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(4, 4), at(9, 9)},
                 .taken = QList<Owner>{{4, 4, 1}},
                 .movesAfter = Moves{-3, -2, 0, 0},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 2,
                 .statusTeam = 1,
                 .recounted = true,
                 .roundEnds = false};
    // Row 0, column 0 already belongs to team 1. The press costs nothing, yet it still runs the
    // turn logic: NextTeam goes from 0 to 1, the board is counted and the caption is set.
    QTest::newRow("own cell: nothing taken, the status line written again")
        << Press{.layout = Start,
                 .moves = Moves{2, 0, 0, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{at(0, 0)},
                 .taken = QList<Owner>{},
                 .movesAfter = Moves{2, 0, 0, 0},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 1,
                 .statusTeam = 1,
                 .recounted = true,
                 .roundEnds = false};
    // 440 / 44 is 10, one past the last column. Such a press has to stop before any other work, so
    // NextTeam, the counts and the status line all keep their earlier values.
    QTest::newRow("pixel column 440 is no cell: nothing happens")
        << Press{.layout = Start,
                 .moves = Moves{2, 0, 0, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{QPoint(440, 100)},
                 .taken = QList<Owner>{},
                 .movesAfter = Moves{2, 0, 0, 0},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 0,
                 .statusTeam = 0,
                 .recounted = false,
                 .roundEnds = false};
    // The same limit for rows, where an unchecked index would read an eleventh row of a ten-row
    // board.
    QTest::newRow("pixel row 440 is no cell: nothing happens")
        << Press{.layout = Start,
                 .moves = Moves{2, 0, 0, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = true,
                 .presses = QList<QPoint>{QPoint(100, 440)},
                 .taken = QList<Owner>{},
                 .movesAfter = Moves{2, 0, 0, 0},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 0,
                 .statusTeam = 0,
                 .recounted = false,
                 .roundEnds = false};
    // A disabled widget discards mouse events. The pressed cell is free and team 1 has 2 moves, so
    // only the disabled state keeps it from being taken.
    QTest::newRow("disabled board: the press reaches nothing")
        << Press{.layout = Start,
                 .moves = Moves{2, 0, 0, 0},
                 .curTeam = 1,
                 .nextTeam = 0,
                 .enabled = false,
                 .presses = QList<QPoint>{at(4, 4)},
                 .taken = QList<Owner>{},
                 .movesAfter = Moves{2, 0, 0, 0},
                 .curTeamAfter = 1,
                 .nextTeamAfter = 0,
                 .statusTeam = 0,
                 .recounted = false,
                 .roundEnds = false};
}

void BoardPressesTest::presses() {
    // A press takes a free cell for one move or a rival's for two, passes the turn only forward
    // to a team that can move, and ends the round when NextTeam cannot move.
    QFETCH(Press, press);

    GameFixture fixture;
    TForm1& form = *fixture.form;
    // The layout has to be in Game.Pole before DrawPole runs, so that the bitmap starts out
    // matching the board.
    lay(press.layout);
    form.StartPole();
    DrawPole(*form.board());
    form.ReCount();
    // A copy, not a reference, so the presses cannot change it.
    const auto poleBefore = Game.Pole;
    // A game with questions left, so that the end of the round asks for the next one.
    Game.TopicCount = 5;
    // With 5 topics and 6 costs against one question asked, the game is not over when the round
    // ends.
    Game.CostCount = 6;
    Game.AskedCount = 1;
    // The round as accepting the answers sets it up.
    for (int team = 1; team <= TeamCount; ++team) {
        // The captions are set for all teams, not only the current one, because all of them are
        // compared afterwards, including those that must not change.
        Game.Moves[team] = press.moves[team - 1];
        form.movesLabel(team)->setCaption(QString::number(press.moves[team - 1]));
        form.movesLabel(team)->show();
    }
    Game.CurTeam = press.curTeam;
    Game.NextTeam = press.nextTeam;
    // The planted caption and colour show whether a press wrote the status line at all, even if it
    // would have repeated the same team.
    form.turnLabel()->setCaption(Untouched);
    form.turnLabel()->setFontColor(UntouchedColor);
    form.board()->setEnabled(press.enabled);
    // Stale counts show whether the press counted the board again.
    Game.FreeCells = -1;

    // Inside the loop the name press means the point and hides the row; the range after the colon
    // is still taken from the row.
    for (const QPoint& press : press.presses)
        QTest::mouseClick(form.board(), Qt::LeftButton, {}, press);

    // The expected board is the earlier one plus the listed captures, so the comparison also
    // catches changes to cells that are not listed.
    auto expectedPole = poleBefore;
    for (const Owner& owner : press.taken)
        expectedPole[owner.row][owner.column] = owner.team;
    QCOMPARE(Game.Pole, expectedPole);
    // Half a cell in from its edge, the sample lies in the owner's picture and not on the outline,
    // so this shows that a capture was drawn and not only stored.
    for (const Owner& owner : press.taken)
        QCOMPARE(form.board()->bitmap().pixel(owner.column * Cell + 22, owner.row * Cell + 22),
                 teamLook(owner.team).color.rgb());
    for (int team = 1; team <= TeamCount; ++team) {
        QCOMPARE(Game.Moves[team], press.movesAfter[team - 1]);
        QCOMPARE(form.movesLabel(team)->caption(), QString::number(press.movesAfter[team - 1]));
    }
    QCOMPARE(Game.CurTeam, press.curTeamAfter);
    QCOMPARE(Game.NextTeam, press.nextTeamAfter);
    // FreeCells was set to -1, so the sum can reach 100 only if the board was counted again. A
    // press that does nothing must leave the -1.
    if (press.recounted)
        QCOMPARE(Game.FreeCells + Game.TeamCells[1] + Game.TeamCells[2] + Game.TeamCells[3] +
                     Game.TeamCells[4],
                 100);
    else
        QCOMPARE(Game.FreeCells, -1);
    // Ending the round closes the board; the status line is then the next question's.
    QCOMPARE(form.board()->isEnabled(), press.enabled && !press.roundEnds);
    // Nothing is checked past this point for a finished round, as its status line already belongs
    // to the next question.
    if (press.roundEnds)
        return;
    // Caption and colour are checked together in both branches: either neither was written, or
    // both now belong to the team whose turn it is.
    if (press.statusTeam == 0) {
        QCOMPARE(form.turnLabel()->caption(), Untouched);
        QCOMPARE(form.turnLabel()->fontColor(), UntouchedColor);
    } else {
        QCOMPARE(form.turnLabel()->caption(),
                 QStringLiteral("Ход %1 команды").arg(press.statusTeam));
        QCOMPARE(form.turnLabel()->fontColor(), teamLook(press.statusTeam).color);
    }
}

// Widgets and simulated mouse clicks need the application object that this macro creates.
QTEST_MAIN(BoardPressesTest)
#include "tst_board_presses.moc"
