#include "RoundTestSupport.h"

#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "game_window/outside/OutsideAnswers.h"

#include <QPushButton>
#include <QSignalSpy>

using Offer = OutsideAnswers::Offer;

namespace {

// How each team of a row answers: 'p' from outside, 'h' by hand, '-' not at all.
using Sources = QString;

// What a round shows of its answers: every part an offer could change.
struct Look {
    bool acceptEnabled;
    QList<int> choices;
    QStringList marks;
    QList<bool> anyChecked;

    bool operator==(const Look&) const = default;
};

Look lookOf(const TForm1& form) {
    Look look{form.acceptButton()->isEnabled(), {}, {}, {}};
    for (int team = 1; team <= TeamCount; ++team) {
        RadioGroup* group = form.answerGroup(team);
        look.choices << group->itemIndex();
        look.marks << group->title();
        bool checked = false;
        for (const QRadioButton* radio : group->findChildren<QRadioButton*>())
            checked = checked || radio->isChecked();
        look.anyChecked << checked;
    }
    return look;
}

char* lookText(const Look& look) {
    QStringList choices;
    for (int choice : look.choices)
        choices << QString::number(choice);
    return QTest::toString(QStringLiteral("accept %1, choices %2, captions %3")
                               .arg(look.acceptEnabled)
                               .arg(choices.join(u' '), look.marks.join(u'|')));
}

// One question of cost 20 with the right answer 2, in a base of three, opened in a fresh game.
void openFirstQuestion(GameFixture& fixture) {
    fixture.chooseAndStart(
        writeBase(fixture, QStringLiteral("base"), {"Тема"}, QList<int>{20, 20, 20}, 2));
    clickButton(slotButton(1, 1));
}

// Team answers by its source: from outside through the seam or by a click in its group.
void answer(GameFixture& fixture, int team, QChar source, int answer) {
    if (source == u'p')
        QCOMPARE(fixture.form->outsideAnswers()->offerAnswer(
                     team, answer, fixture.form->outsideAnswers()->openSerial()),
                 Offer::Taken);
    else if (source == u'h')
        pick(fixture.form->answerGroup(team), answer);
}

// What accepting a round leaves: the recorded answers, the moves and the status line.
struct Outcome {
    QList<int> teamAnswers;
    QList<int> moves;
    QStringList labels;
    QList<int> choices;
    int curTeam;
    QString status;

    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(const TForm1& form) {
    Outcome outcome{{}, {}, {}, {}, Game.CurTeam, form.turnLabel()->caption()};
    for (int team = 1; team <= TeamCount; ++team) {
        outcome.teamAnswers << Game.Quests[1][1].TeamAns[team];
        outcome.moves << Game.Moves[team];
        outcome.labels << form.movesLabel(team)->caption();
        outcome.choices << form.answerGroup(team)->itemIndex();
    }
    return outcome;
}

// Plays the first question of a fresh game with these answers from these sources and accepts.
Outcome playRound(const Sources& sources, const QList<int>& answers) {
    GameFixture fixture;
    if (!showForm(fixture))
        return {};
    openFirstQuestion(fixture);
    for (int team = 1; team <= TeamCount; ++team)
        answer(fixture, team, sources[team - 1], answers[team - 1]);
    clickButton(fixture.form->acceptButton());
    return outcomeOf(*fixture.form);
}

char* outcomeText(const Outcome& outcome) {
    QStringList parts;
    for (const QList<int>* values : {&outcome.teamAnswers, &outcome.moves, &outcome.choices}) {
        QStringList numbers;
        for (int value : *values)
            numbers << QString::number(value);
        parts << numbers.join(u' ');
    }
    return QTest::toString(QStringLiteral("answers %1, moves %2, choices %3, labels %4, team %5, "
                                          "status %6")
                               .arg(parts[0], parts[1], parts[2], outcome.labels.join(u' '))
                               .arg(outcome.curTeam)
                               .arg(outcome.status));
}

} // namespace

namespace QTest {
template <> char* toString(const Look& look) {
    return lookText(look);
}
template <> char* toString(const Outcome& outcome) {
    return outcomeText(outcome);
}
} // namespace QTest

class RoundOutsideTest : public QObject {
    Q_OBJECT
private slots:
    void acceptWaitsForEveryTeam_data();
    void acceptWaitsForEveryTeam();
    void takenAnswerStaysHidden();
    void scoresAsByHand_data();
    void scoresAsByHand();
    void latestChoiceCounts_data();
    void latestChoiceCounts();
    void refusedOfferChangesNothing_data();
    void refusedOfferChangesNothing();
    void followersHearTheRound();
};

void RoundOutsideTest::acceptWaitsForEveryTeam_data() {
    QTest::addColumn<Sources>("sources");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all four from outside") << Sources("pppp") << true;
    QTest::newRow("three from outside") << Sources("ppp-") << false;
    QTest::newRow("two from outside, two by hand") << Sources("phph") << true;
    QTest::newRow("three by hand, the last from outside") << Sources("hhhp") << true;
    QTest::newRow("one from outside, two by hand") << Sources("-hph") << false;
}

void RoundOutsideTest::acceptWaitsForEveryTeam() {
    // "Принять" opens once each team has a choice in its group or an answer taken from outside.
    QFETCH(Sources, sources);
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    openFirstQuestion(fixture);
    for (int team = 1; team <= TeamCount; ++team)
        answer(fixture, team, sources[team - 1], team);
    QTEST(fixture.form->acceptButton()->isEnabled(), "enabled");
}

void RoundOutsideTest::takenAnswerStaysHidden() {
    // A taken answer marks its group without checking a choice, even one checked by hand before.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    openFirstQuestion(fixture);
    TForm1& form = *fixture.form;
    pick(form.answerGroup(2), 4);
    answer(fixture, 1, u'p', 3);
    answer(fixture, 2, u'p', 1);
    const Look before = lookOf(form);
    QCOMPARE(before.choices, QList<int>({-1, -1, -1, -1}));
    QCOMPARE(before.anyChecked, QList<bool>({false, false, false, false}));
    QCOMPARE(before.marks, QStringList({"1 ✓", "2 ✓", "3", "4"}));
    QCOMPARE(form.answerGroup(1)->toolTip(), QStringLiteral("ответ получен"));

    answer(fixture, 3, u'h', 2);
    answer(fixture, 4, u'h', 4);
    clickButton(form.acceptButton());
    const Look after = lookOf(form);
    QCOMPARE(after.choices, QList<int>({2, 0, 1, 3}));
    QCOMPARE(after.marks, QStringList({"1", "2", "3", "4"}));
    QCOMPARE(form.answerGroup(1)->toolTip(), QString());
}

void RoundOutsideTest::scoresAsByHand_data() {
    QTest::addColumn<Sources>("sources");
    QTest::addColumn<QList<int>>("answers");
    // The right answer is 2.
    QTest::newRow("all right") << Sources("pppp") << QList<int>{2, 2, 2, 2};
    QTest::newRow("only team 3 right") << Sources("pppp") << QList<int>{1, 3, 2, 4};
    QTest::newRow("teams 2 and 4 right, mixed") << Sources("phhp") << QList<int>{1, 2, 3, 2};
    QTest::newRow("nobody right") << Sources("pphh") << QList<int>{1, 3, 4, 1};
}

void RoundOutsideTest::scoresAsByHand() {
    // Answers taken from outside are recorded, scored and shown as the same answers by hand.
    QFETCH(Sources, sources);
    QFETCH(QList<int>, answers);
    const Outcome byHand = playRound(Sources("hhhh"), answers);
    QVERIFY(!byHand.teamAnswers.isEmpty());
    QCOMPARE(byHand.teamAnswers, answers);
    QCOMPARE(playRound(sources, answers), byHand);
}

void RoundOutsideTest::latestChoiceCounts_data() {
    QTest::addColumn<QList<QChar>>("sources");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("counted");
    QTest::newRow("outside 2, hand 3") << QList<QChar>{u'p', u'h'} << QList<int>{2, 3} << 3;
    QTest::newRow("hand 3, outside 2") << QList<QChar>{u'h', u'p'} << QList<int>{3, 2} << 2;
    QTest::newRow("outside 2, outside 4") << QList<QChar>{u'p', u'p'} << QList<int>{2, 4} << 4;
}

void RoundOutsideTest::latestChoiceCounts() {
    // A team's latest answer counts: a hand choice drops the answer taken before, and back.
    QFETCH(QList<QChar>, sources);
    QFETCH(QList<int>, answers);
    QFETCH(int, counted);
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    openFirstQuestion(fixture);
    TForm1& form = *fixture.form;
    for (int step = 0; step < sources.size(); ++step)
        answer(fixture, 1, sources[step], answers[step]);
    QCOMPARE(form.answerGroup(1)->mark().isEmpty(), sources.last() == u'h');
    for (int team = 2; team <= TeamCount; ++team)
        answer(fixture, team, u'h', 1);
    clickButton(form.acceptButton());
    QCOMPARE(Game.Quests[1][1].TeamAns[1], counted);
    QCOMPARE(form.answerGroup(1)->itemIndex(), counted - 1);
}

namespace {

// Where the round stands when the offer comes.
enum class Stage {
    Started,     // a game started, no question opened
    Answering,   // teams 1..3 chose by hand, team 4 not
    NextOpened,  // the offer is meant for the question before the open one
    Accepted,    // the open question's answers were accepted
    GameStarted, // a new game started while a question was open
};

} // namespace

Q_DECLARE_METATYPE(Stage)

void RoundOutsideTest::refusedOfferChangesNothing_data() {
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<int>("team");
    QTest::addColumn<int>("answer");
    QTest::addColumn<Offer>("result");
    QTest::newRow("team 0") << Stage::Answering << 0 << 2 << Offer::Invalid;
    QTest::newRow("team 5") << Stage::Answering << 5 << 2 << Offer::Invalid;
    QTest::newRow("answer 0") << Stage::Answering << 4 << 0 << Offer::Invalid;
    QTest::newRow("answer 5") << Stage::Answering << 4 << 5 << Offer::Invalid;
    QTest::newRow("no question open") << Stage::Started << 4 << 2 << Offer::NoQuestionOpen;
    QTest::newRow("replayed into the next question")
        << Stage::NextOpened << 4 << 2 << Offer::QuestionClosed;
    QTest::newRow("after accepting") << Stage::Accepted << 4 << 2 << Offer::QuestionClosed;
    QTest::newRow("after a new game started")
        << Stage::GameStarted << 4 << 2 << Offer::NoQuestionOpen;
}

void RoundOutsideTest::refusedOfferChangesNothing() {
    // An offer that is not taken changes neither "Принять", the groups' choices nor their marks.
    QFETCH(Stage, stage);
    QFETCH(int, team);
    QFETCH(int, answer);
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    TForm1& form = *fixture.form;
    OutsideAnswers& outside = *form.outsideAnswers();
    const QString base =
        writeBase(fixture, QStringLiteral("base"), {"Тема"}, QList<int>{20, 20, 20}, 2);
    fixture.chooseAndStart(base);
    int serial = outside.openSerial();
    if (stage != Stage::Started) {
        clickButton(slotButton(1, 1));
        serial = outside.openSerial();
        QVERIFY(serial != 0);
        for (int chooser = 1; chooser <= 3; ++chooser)
            pick(form.answerGroup(chooser), 1);
    }
    if (stage == Stage::NextOpened) {
        clickButton(slotButton(1, 2));
        QCOMPARE(outside.openSerial(), serial + 1);
        for (int chooser = 1; chooser <= 3; ++chooser)
            pick(form.answerGroup(chooser), 1);
    }
    if (stage == Stage::Accepted) {
        pick(form.answerGroup(4), 1);
        clickButton(form.acceptButton());
        QVERIFY(outside.accepted());
    }
    if (stage == Stage::GameStarted) {
        fixture.chooseAndStart(base);
        QCOMPARE(outside.openSerial(), 0);
    }
    QCOMPARE(fixture.desktop.failures(), QStringList());

    const Look before = lookOf(form);
    QTEST(outside.offerAnswer(team, answer, serial), "result");
    QCOMPARE(lookOf(form), before);
}

void RoundOutsideTest::followersHearTheRound() {
    // Followers hear the game start, each opening, the accepted answers and every count of cells.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    TForm1& form = *fixture.form;
    OutsideAnswers& outside = *form.outsideAnswers();
    QSignalSpy started(&outside, &OutsideAnswers::gameStarted);
    QSignalSpy opened(&outside, &OutsideAnswers::questionOpened);
    QSignalSpy accepted(&outside, &OutsideAnswers::answersAccepted);
    QSignalSpy cells(&outside, &OutsideAnswers::cellsChanged);

    fixture.chooseAndStart(
        writeBase(fixture, QStringLiteral("base"), {"Реки", "Горы"}, QList<int>{10, 20}, 2));
    QCOMPARE(started.size(), 1);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.takeFirst().at(0).value<QList<int>>(), QList<int>({4, 4, 4, 4}));

    clickButton(slotButton(2, 2));
    clickButton(slotButton(1, 1));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0), QVariantList({1, 1, QStringLiteral("Горы"), 20}));
    QCOMPARE(opened.at(1), QVariantList({2, 2, QStringLiteral("Реки"), 10}));
    QCOMPARE(outside.openSerial(), 2);

    answer(fixture, 1, u'p', 2);
    answer(fixture, 2, u'p', 3);
    answer(fixture, 3, u'h', 2);
    answer(fixture, 4, u'h', 1);
    QVERIFY(accepted.isEmpty());
    clickButton(form.acceptButton());
    QCOMPARE(accepted.size(), 1);
    const QVariantList result = accepted.takeFirst();
    QCOMPARE(result.at(0).toInt(), 2);
    QCOMPARE(result.at(1).value<QList<int>>(), QList<int>({2, 3, 2, 1}));
    QCOMPARE(result.at(2).toInt(), 2);
    QCOMPARE(result.at(3).value<QList<int>>(), QList<int>({10, 0, 10, 0}));

    QTest::mouseClick(form.board(), Qt::LeftButton, {}, QPoint(5 * 44 + 20, 5 * 44 + 20));
    QCOMPARE(Game.Pole[5][5], 1);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.takeFirst().at(0).value<QList<int>>(), QList<int>({5, 4, 4, 4}));
    QCOMPARE(started.size(), 1);
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

QTEST_MAIN(RoundOutsideTest)
#include "tst_round_outside.moc"
