#include "game/board/Rules.h"

#include <QTest>

namespace {

using Moves = OneBased<int, TeamCount>;

Moves moves(int team1, int team2, int team3, int team4) {
    return {0, team1, team2, team3, team4};
}

// One press's turn decisions: who moves next, who NextTeam is, and whether the round is over.
struct Turn {
    const char* name;
    int team;
    Moves moves; // after the press
    int freeCells;
    int nextTeamBefore;
    int turnAfter;
    int nextTeamAfter;
    bool roundOver;
};

const Turn Turns[] = {
    {"a team with moves left keeps the turn", 1, moves(1, 0, 2, 0), 80, 0, 1, 3, false},
    {"spent: the turn goes to the nearest later team that can move", 1, moves(0, 2, 0, 2), 80, 0, 2,
     4, false},
    {"the turn never goes back to an earlier team", 3, moves(2, 0, 0, 0), 0, 0, 3, 0, true},
    {"one move and no free cell cannot be spent", 1, moves(1, 0, 0, 3), 0, 0, 4, 4, false},
    {"a one-move team is skipped for a two-move team on the last free cell", 1, moves(0, 1, 2, 0),
     0, 0, 3, 3, false},
    {"nobody can move: the turn stays and the round ends", 2, moves(0, 0, 0, 0), 50, 3, 2, 3, true},
    {"NextTeam keeps its value when no team from the presser on has moves", 4, moves(2, 0, 0, 0),
     50, 4, 4, 4, true},
    {"a negative count can always move", 1, moves(-3, -2, 0, 0), 0, 0, 1, 2, false},
};

} // namespace

class TurnOrderTest : public QObject {
    Q_OBJECT
private slots:
    void turnOrder_data();
    void turnOrder();
    void capture_data();
    void capture();
    void boardCount();
};

void TurnOrderTest::turnOrder_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(Turns)); ++row)
        QTest::newRow(Turns[row].name) << row;
}

void TurnOrderTest::turnOrder() {
    // The turn passes only forward to a team that can move; the round ends when NextTeam cannot.
    QFETCH(int, row);
    const Turn& turn = Turns[row];
    QCOMPARE(turnAfter(turn.team, turn.moves, turn.freeCells), turn.turnAfter);
    const int nextTeam = nextTeamAfterPress(turn.team, turn.moves, turn.nextTeamBefore);
    QCOMPARE(nextTeam, turn.nextTeamAfter);
    QCOMPARE(roundOver(nextTeam, turn.moves, turn.freeCells), turn.roundOver);
}

void TurnOrderTest::capture_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("cost");
    QTest::newRow("free cell, one move") << 0 << 1 << 1;
    QTest::newRow("own cell") << 1 << 5 << 0;
    QTest::newRow("rival's cell, two moves") << 2 << 2 << 2;
    QTest::newRow("rival's cell, one move") << 3 << 1 << 0;
    QTest::newRow("rival's cell, negative moves") << 4 << -2 << 0;
}

void TurnOrderTest::capture() {
    // Team 1 pays one move for a free cell, two for a rival's once it has more than one.
    QFETCH(int, owner);
    QFETCH(int, moves);
    QTEST(captureCost(1, owner, moves), "cost");
}

void TurnOrderTest::boardCount() {
    // The start position gives each team its four corner cells and leaves the rest free.
    Board board = startPosition();
    BoardCount count = countBoard(board);
    QCOMPARE(count.teamCells, (Moves{0, 4, 4, 4, 4}));
    QCOMPARE(count.freeCells, 84);
    QCOMPARE(board[0][0], 1);
    QCOMPARE(board[1][9], 2);
    QCOMPARE(board[8][1], 3);
    QCOMPARE(board[9][9], 4);
    board[5][5] = NoTeam;
    count = countBoard(board);
    QCOMPARE(count.freeCells, 84);
}

QTEST_APPLESS_MAIN(TurnOrderTest)
#include "tst_turnorder.moc"
