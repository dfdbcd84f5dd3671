#include "RoundTestSupport.h"

#include "controls/ImageBox.h"
#include "controls/Label.h"
#include "round/Scoring.h"

#include <QPushButton>

using Answers = OneBased<int, TeamCount>;
Q_DECLARE_METATYPE(Answers)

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
    QTest::newRow("teams 2 and 4 right") << Answers{0, 1, 3, 1, 3} << 3 << 2;
    QTest::newRow("only green right") << Answers{0, 1, 1, 1, 4} << 4 << 4;
    QTest::newRow("nobody right") << Answers{0, 1, 2, 3, 4} << 0 << NoTeam;
    QTest::newRow("a right answer outside 1..4 matches nobody")
        << Answers{0, 1, 2, 3, 4} << 7 << NoTeam;
}

void RoundScoringTest::firstTeamToMove() {
    // The lowest-numbered correct team moves first, or no team when nobody was right.
    QFETCH(Answers, answers);
    QFETCH(int, right);
    QTEST(::firstTeamToMove(answers, right), "team");
}

void RoundScoringTest::lastQuestion_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("topics");
    QTest::addColumn<int>("costs");
    QTest::addColumn<bool>("over");
    QTest::newRow("29th of 5 x 6") << 29 << 5 << 6 << false;
    QTest::newRow("30th of 5 x 6") << 30 << 5 << 6 << true;
    QTest::newRow("extra button of an earlier grid") << 31 << 5 << 6 << true;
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
    QTest::addColumn<int>("questions");    // in the base; 1 makes the opened question the last
    QTest::addColumn<QList<int>>("picks"); // answer per team, 0 for no choice
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("cost");
    QTest::addColumn<bool>("groupsEnabled");
    QTest::addColumn<bool>("acceptEnabled");
    QTest::addColumn<QStringList>("labels"); // empty: the moves labels are hidden
    QTest::addColumn<bool>("boardEnabled");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("statusColor");
    QTest::addColumn<int>("curTeam");
    QTest::addColumn<bool>("statistics");

    // The right answer is always 2.
    const QColor black(Qt::black);
    QTest::newRow("answering: nobody chose yet")
        << 2 << QList<int>{0, 0, 0, 0} << false << 10 << true << false << QStringList() << false
        << QString() << black << 0 << false;
    QTest::newRow("answering: three chose")
        << 2 << QList<int>{2, 2, 2, 0} << false << 10 << true << false << QStringList() << false
        << QString() << black << 0 << false;
    QTest::newRow("ready: all four chose")
        << 2 << QList<int>{1, 2, 3, 4} << false << 10 << true << true << QStringList() << false
        << QString() << black << 0 << false;
    QTest::newRow("moving: all right on cost 30")
        << 2 << QList<int>{2, 2, 2, 2} << true << 30 << false << false
        << QStringList{"30", "30", "30", "30"} << true << QStringLiteral("Ход 1 команды")
        << QColor(255, 0, 0) << 1 << false;
    QTest::newRow("moving: only team 3 right on cost 20")
        << 2 << QList<int>{1, 3, 2, 4} << true << 20 << false << false
        << QStringList{"0", "0", "20", "0"} << true << QStringLiteral("Ход 3 команды")
        << QColor(128, 0, 128) << 3 << false;
    QTest::newRow("moving: teams 2 and 4 right")
        << 2 << QList<int>{1, 2, 3, 2} << true << 10 << false << false
        << QStringList{"0", "10", "0", "10"} << true << QStringLiteral("Ход 2 команды")
        << QColor(0, 0, 255) << 2 << false;
    QTest::newRow("moving: cost 0 still names the team")
        << 2 << QList<int>{1, 1, 1, 2} << true << 0 << false << false
        << QStringList{"0", "0", "0", "0"} << true << QStringLiteral("Ход 4 команды")
        << QColor(0, 128, 0) << 4 << false;
    QTest::newRow("between rounds: nobody right")
        << 2 << QList<int>{1, 1, 3, 4} << true << 10 << false << false << QStringList() << false
        << QStringLiteral("Выбор вопроса") << black << NoTeam << false;
    QTest::newRow("game over: nobody right on the last question")
        << 1 << QList<int>{1, 1, 3, 4} << true << 10 << false << false << QStringList() << false
        << QString() << black << NoTeam << true;
}

void RoundScoringTest::phases() {
    // Each phase of a round shows and enables exactly its controls; accepting replaces all moves.
    QFETCH(int, questions);
    QFETCH(QList<int>, picks);
    QFETCH(bool, accept);
    QFETCH(int, cost);
    QFETCH(QStringList, labels);
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    QList<int> costs(questions, cost);
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"Тема"}, costs, 2));
    Game.Moves = {0, 7, 7, 7, 7};
    clickButton(slotButton(1, 1));
    for (int team = 1; team <= 4; ++team)
        if (picks[team - 1] > 0)
            pick(fixture.form->answerGroup(team), picks[team - 1]);
    if (accept)
        clickButton(fixture.form->Button2);

    TForm1& form = *fixture.form;
    QCOMPARE(fixture.desktop.failures(), QStringList());
    for (int team = 1; team <= 4; ++team) {
        QVERIFY(form.answerGroup(team)->isVisible());
        QTEST(form.answerGroup(team)->isEnabled(), "groupsEnabled");
        QCOMPARE(form.answerGroup(team)->itemIndex(), picks[team - 1] - 1);
        QCOMPARE(form.movesLabel(team)->isVisible(), !labels.isEmpty());
        if (!labels.isEmpty())
            QCOMPARE(form.movesLabel(team)->caption(), labels[team - 1]);
    }
    QVERIFY(form.Button2->isVisible());
    QTEST(form.Button2->isEnabled(), "acceptEnabled");
    QTEST(form.Image1->isEnabled(), "boardEnabled");
    QTEST(form.Label5->caption(), "status");
    QTEST(form.Label5->fontColor(), "statusColor");
    QTEST(Game.CurTeam, "curTeam");
    QTEST(!fixture.desktop.messages().isEmpty(), "statistics");
    if (accept) {
        for (int team = 1; team <= 4; ++team) {
            QCOMPARE(Game.Quests[1][1].TeamAns[team], picks[team - 1]);
            QCOMPARE(Game.Moves[team], picks[team - 1] == 2 ? cost : 0);
        }
    }
}

void RoundScoringTest::boardClosesOnlyAfterTheStatistics() {
    // After the last question the status line is emptied before the statistics, the board closed
    // after.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"Тема"}, {10}, 2));
    bool boardEnabledWhileShown = false;
    QString statusWhileShown = QStringLiteral("unset");
    fixture.desktop.whileShown = [&](const FakeDesktop::Shown&) {
        boardEnabledWhileShown = fixture.form->Image1->isEnabled();
        statusWhileShown = fixture.form->Label5->caption();
    };
    clickButton(slotButton(1, 1));
    for (int team = 1; team <= 4; ++team)
        pick(fixture.form->answerGroup(team), 1);
    clickButton(fixture.form->Button2);
    QCOMPARE(fixture.desktop.messages().size(), 1);
    QVERIFY(boardEnabledWhileShown);
    QCOMPARE(statusWhileShown, QString());
    QVERIFY(!fixture.form->Image1->isEnabled());
}

QTEST_MAIN(RoundScoringTest)
#include "tst_round_scoring.moc"
