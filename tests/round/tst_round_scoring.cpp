/*
 * Checks scoring first through plain functions and then through rounds played in the window.
 * firstTeamToMove and allQuestionsOpened are called with rows of numbers. The window tests start a
 * small base, open slot (1, 1), let the teams choose and may press Accept, then compare the
 * controls and the Game record with the expected phase. Arrays of type OneBased keep an unused 0
 * in front, so team 1 is at index 1, while the lists in Phase start with team 1 at index 0.
 */
#include "RoundTestSupport.h"

#include "game/round/Scoring.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"

#include <QPushButton>

using Answers = OneBased<int, TeamCount>;
// Test data columns can only hold types known to Qt's meta-type system. The alias is needed too,
// since the comma in OneBased<int, TeamCount> would split the macro's argument in two.
Q_DECLARE_METATYPE(Answers)

// One moment of a round: the answers given so far and what the window shows then.
struct Phase {
    // The base has one topic, so this is also the number of costs and of columns.
    int questions;    // in the base; 1 makes the opened question the last
    QList<int> picks; // answer per team, 0 for no choice
    // Whether the test presses Accept after the picks. Rows that set it have a pick for all four
    // teams, because the button is disabled before that.
    bool accept;
    // Given to each question of the base, and so the number of moves a right answer earns.
    int cost;
    bool groupsEnabled;
    bool acceptEnabled;
    QStringList labels; // empty: the moves labels are hidden
    bool boardEnabled;
    QString status;
    // The colour of the team on move, and black whenever no team is.
    QColor statusColor;
    // The rows before Accept expect 0, and the rows where nobody was right expect NoTeam.
    int curTeam;
    // Whether a message has been shown by the end of the row.
    bool statistics;
};
Q_DECLARE_METATYPE(Phase)

class RoundScoringTest : public QObject {
    Q_OBJECT
private slots:
    void firstTeamToMove_data();
    void firstTeamToMove();
    void lastQuestion_data();
    void lastQuestion();
    void phases_data();
    void phases();
    void boardClosesOnlyAfterTheStatistics();
};

void RoundScoringTest::firstTeamToMove_data() {
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("team");
    QTest::newRow("all right: red first") << Answers{0, 2, 2, 2, 2} << 2 << 1;
    // Teams 2 and 4 both answered 3, and the search goes up from team 1, so it stops at 2.
    QTest::newRow("teams 2 and 4 right") << Answers{0, 1, 3, 1, 3} << 3 << 2;
    QTest::newRow("only green right") << Answers{0, 1, 1, 1, 4} << 4 << 4;
    // The right answer 0 equals the filler at index 0, which is no team and must not count as a
    // match.
    QTest::newRow("nobody right") << Answers{0, 1, 2, 3, 4} << 0 << NoTeam;
    QTest::newRow("a right answer outside 1..4 matches nobody")
        << Answers{0, 1, 2, 3, 4} << 7 << NoTeam;
}

void RoundScoringTest::firstTeamToMove() {
    // The lowest-numbered correct team moves first, or no team when nobody was right.
    QFETCH(Answers, answers);
    QFETCH(int, right);
    // The leading :: is required: inside the class the bare name finds this test slot, which takes
    // no arguments.
    QTEST(::firstTeamToMove(answers, right), "team");
}

void RoundScoringTest::lastQuestion_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("topics");
    QTest::addColumn<int>("costs");
    QTest::addColumn<bool>("over");
    QTest::newRow("29th of 5 x 6") << 29 << 5 << 6 << false;
    // The grid holds 5 * 6 = 30 questions, so the game is over at the 30th and not yet at the
    // 29th.
    QTest::newRow("30th of 5 x 6") << 30 << 5 << 6 << true;
    // With 31 opened out of 30 the game must still count as over, so a test for equality would not
    // do.
    QTest::newRow("extra button of an earlier grid") << 31 << 5 << 6 << true;
    // The true product is about 4.6 * 10^18, far more than the 1 question opened. Multiplied in 32
    // bits it would wrap round to exactly 1, and the first question would pass for the last.
    QTest::newRow("huge negative counts do not wrap") << 1 << -2147483647 << -2147483647 << false;
}

void RoundScoringTest::lastQuestion() {
    // The game is over once as many questions were opened as the grid holds.
    QFETCH(int, asked);
    QFETCH(int, topics);
    QFETCH(int, costs);
    QTEST(allQuestionsOpened(asked, topics, costs), "over");
}

void RoundScoringTest::phases_data() {
    // The rows follow a round in time: answering, ready, and after Accept one of moving, between
    // rounds or game over. The board is enabled in the moving rows only.
    QTest::addColumn<Phase>("row");

    // The right answer is always 2.
    const QColor black(Qt::black);
    QTest::newRow("answering: nobody chose yet") << Phase{.questions = 2,
                                                          .picks = QList<int>{0, 0, 0, 0},
                                                          .accept = false,
                                                          .cost = 10,
                                                          .groupsEnabled = true,
                                                          .acceptEnabled = false,
                                                          .labels = QStringList(),
                                                          .boardEnabled = false,
                                                          .status = QString(),
                                                          .statusColor = black,
                                                          .curTeam = 0,
                                                          .statistics = false};
    // Three right choices are not enough: Accept waits for the fourth team.
    QTest::newRow("answering: three chose") << Phase{.questions = 2,
                                                     .picks = QList<int>{2, 2, 2, 0},
                                                     .accept = false,
                                                     .cost = 10,
                                                     .groupsEnabled = true,
                                                     .acceptEnabled = false,
                                                     .labels = QStringList(),
                                                     .boardEnabled = false,
                                                     .status = QString(),
                                                     .statusColor = black,
                                                     .curTeam = 0,
                                                     .statistics = false};
    // Four different choices, three of them wrong, enable Accept, so it depends on everyone having
    // chosen and not on what they chose. Nothing is scored yet, so the moves labels stay hidden.
    QTest::newRow("ready: all four chose") << Phase{.questions = 2,
                                                    .picks = QList<int>{1, 2, 3, 4},
                                                    .accept = false,
                                                    .cost = 10,
                                                    .groupsEnabled = true,
                                                    .acceptEnabled = true,
                                                    .labels = QStringList(),
                                                    .boardEnabled = false,
                                                    .status = QString(),
                                                    .statusColor = black,
                                                    .curTeam = 0,
                                                    .statistics = false};
    QTest::newRow("moving: all right on cost 30")
        << Phase{.questions = 2,
                 .picks = QList<int>{2, 2, 2, 2},
                 .accept = true,
                 .cost = 30,
                 .groupsEnabled = false,
                 .acceptEnabled = false,
                 .labels = QStringList{"30", "30", "30", "30"},
                 .boardEnabled = true,
                 .status = QStringLiteral("Ход 1 команды"),
                 .statusColor = QColor(255, 0, 0),
                 .curTeam = 1,
                 .statistics = false};
    // Teams that were wrong still get a label, reading 0, since the labels appear together.
    QTest::newRow("moving: only team 3 right on cost 20")
        << Phase{.questions = 2,
                 .picks = QList<int>{1, 3, 2, 4},
                 .accept = true,
                 .cost = 20,
                 .groupsEnabled = false,
                 .acceptEnabled = false,
                 .labels = QStringList{"0", "0", "20", "0"},
                 .boardEnabled = true,
                 .status = QStringLiteral("Ход 3 команды"),
                 .statusColor = QColor(128, 0, 128),
                 .curTeam = 3,
                 .statistics = false};
    // Both right teams earn 10 moves, but the lower number goes first, so the line names team 2.
    QTest::newRow("moving: teams 2 and 4 right")
        << Phase{.questions = 2,
                 .picks = QList<int>{1, 2, 3, 2},
                 .accept = true,
                 .cost = 10,
                 .groupsEnabled = false,
                 .acceptEnabled = false,
                 .labels = QStringList{"0", "10", "0", "10"},
                 .boardEnabled = true,
                 .status = QStringLiteral("Ход 2 команды"),
                 .statusColor = QColor(0, 0, 255),
                 .curTeam = 2,
                 .statistics = false};
    // A right answer starts the moving phase even when it earns nothing: the labels all read 0,
    // yet team 4 is named and the board opens.
    QTest::newRow("moving: cost 0 still names the team")
        << Phase{.questions = 2,
                 .picks = QList<int>{1, 1, 1, 2},
                 .accept = true,
                 .cost = 0,
                 .groupsEnabled = false,
                 .acceptEnabled = false,
                 .labels = QStringList{"0", "0", "0", "0"},
                 .boardEnabled = true,
                 .status = QStringLiteral("Ход 4 команды"),
                 .statusColor = QColor(0, 128, 0),
                 .curTeam = 4,
                 .statistics = false};
    // None of the picks is 2, so nobody moves. The base has a second question, so the round ends
    // with a request to choose it.
    QTest::newRow("between rounds: nobody right")
        << Phase{.questions = 2,
                 .picks = QList<int>{1, 1, 3, 4},
                 .accept = true,
                 .cost = 10,
                 .groupsEnabled = false,
                 .acceptEnabled = false,
                 .labels = QStringList(),
                 .boardEnabled = false,
                 .status = QStringLiteral("Выбор вопроса"),
                 .statusColor = black,
                 .curTeam = NoTeam,
                 .statistics = false};
    // The same picks as in the row above, but the base holds a single question, so Accept ends the
    // game with an empty status line and the statistics.
    QTest::newRow("game over: nobody right on the last question")
        << Phase{.questions = 1,
                 .picks = QList<int>{1, 1, 3, 4},
                 .accept = true,
                 .cost = 10,
                 .groupsEnabled = false,
                 .acceptEnabled = false,
                 .labels = QStringList(),
                 .boardEnabled = false,
                 .status = QString(),
                 .statusColor = black,
                 .curTeam = NoTeam,
                 .statistics = true};
}

void RoundScoringTest::phases() {
    // Each phase of a round shows and enables exactly its controls; accepting replaces all moves.
    QFETCH(Phase, row);
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    // Round brackets matter here: 2 questions at cost 10 give {10, 10}. With braces the list would
    // hold the two numbers themselves, {2, 10}.
    QList<int> costs(row.questions, row.cost);
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"Тема"}, costs, 2));
    // The old moves are set to 7 so that adding would show: on cost 10 a right team must end with
    // 10, not 17, and a wrong one with 0, not 7.
    Game.Moves = {0, 7, 7, 7, 7};
    clickButton(slotButton(1, 1));
    for (int team = 1; team <= 4; ++team)
        if (row.picks[team - 1] > 0)
            pick(fixture.form->answerGroup(team), row.picks[team - 1]);
    if (row.accept)
        clickButton(fixture.form->acceptButton());

    TForm1& form = *fixture.form;
    QCOMPARE(fixture.desktop.failures(), QStringList());
    for (int team = 1; team <= 4; ++team) {
        QVERIFY(form.answerGroup(team)->isVisible());
        QCOMPARE(form.answerGroup(team)->isEnabled(), row.groupsEnabled);
        // A pick of 0 becomes index -1, which is no choice. After Accept the choices are still
        // shown, only disabled.
        QCOMPARE(form.answerGroup(team)->itemIndex(), row.picks[team - 1] - 1);
        QCOMPARE(form.movesLabel(team)->isVisible(), !row.labels.isEmpty());
        if (!row.labels.isEmpty())
            QCOMPARE(form.movesLabel(team)->caption(), row.labels[team - 1]);
    }
    QVERIFY(form.acceptButton()->isVisible());
    QCOMPARE(form.acceptButton()->isEnabled(), row.acceptEnabled);
    QCOMPARE(form.board()->isEnabled(), row.boardEnabled);
    QCOMPARE(form.turnLabel()->caption(), row.status);
    QCOMPARE(form.turnLabel()->fontColor(), row.statusColor);
    QCOMPARE(Game.CurTeam, row.curTeam);
    QCOMPARE(!fixture.desktop.messages().isEmpty(), row.statistics);
    // Answers and moves are checked only once accepted. Picks 1, 3, 2, 4 at cost 20 are stored as
    // they are, and give moves 0, 0, 20, 0.
    if (row.accept) {
        for (int team = 1; team <= 4; ++team) {
            QCOMPARE(Game.Quests[1][1].TeamAns[team], row.picks[team - 1]);
            QCOMPARE(Game.Moves[team], row.picks[team - 1] == 2 ? row.cost : 0);
        }
    }
}

void RoundScoringTest::boardClosesOnlyAfterTheStatistics() {
    // After the last question the status line is emptied before the statistics, the board closed
    // after.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"Тема"}, {10}, 2));
    // Both variables start with values the checks below reject, so the test also fails if the hook
    // is never called.
    bool boardEnabledWhileShown = false;
    QString statusWhileShown = QStringLiteral("unset");
    // The hook runs while the fake desktop has the message up, so it sees the window halfway
    // through the Accept handler.
    fixture.desktop.whileShown = [&](const FakeDesktop::Asked&) {
        boardEnabledWhileShown = fixture.form->board()->isEnabled();
        statusWhileShown = fixture.form->turnLabel()->caption();
    };
    clickButton(slotButton(1, 1));
    for (int team = 1; team <= 4; ++team)
        pick(fixture.form->answerGroup(team), 1);
    clickButton(fixture.form->acceptButton());
    QCOMPARE(fixture.desktop.messages().size(), 1);
    // The board is disabled while teams answer, as the rows of phases_data show, so Accept has to
    // enable it before the message and close it again afterwards.
    QVERIFY(boardEnabledWhileShown);
    QCOMPARE(statusWhileShown, QString());
    QVERIFY(!fixture.form->board()->isEnabled());
}

QTEST_MAIN(RoundScoringTest)
#include "tst_round_scoring.moc"
