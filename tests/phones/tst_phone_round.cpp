#include "phones/PhoneProgram.h"
#include "phones/TestPhone.h"

#include "game_window/controls/Label.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include <memory>

using phones::loadTeamPictures;
using phones::PhoneServer;
namespace reasons = phones::reasons;

namespace {

// A team's phone on loopback, joined by its token.
class Phone : public TestPhone {
public:
    Phone(const PhoneServer& server, int team) : TestPhone(server.port()) {
        if (connected())
            join(testKeys().token(team));
    }

    // The serial of the question the phone was next told of.
    int toldSerial() { return next("state")["question"].toObject()["serial"].toInt(); }
    // Whether the phone joined as team and was told the round's state, as a phone always is.
    bool joinedAs(int team) {
        return next("joined")["team"].toInt() == team && !next("state").isEmpty();
    }
    bool leave() {
        close();
        return closed();
    }
};

// What the window shows of a round and what it recorded: every part an answer could change.
struct Look {
    bool acceptEnabled;
    QList<int> choices;
    QStringList captions;
    QList<int> moves;
    QStringList movesLabels;
    QList<int> recorded;

    bool operator==(const Look&) const = default;
};

Look lookOf(const TForm1& form) {
    Look look{form.acceptButton()->isEnabled(), {}, {}, {}, {}, {}};
    for (int team = 1; team <= TeamCount; ++team) {
        look.choices << form.answerGroup(team)->itemIndex();
        look.captions << form.answerGroup(team)->title();
        look.moves << Game.Moves[team];
        look.movesLabels << form.movesLabel(team)->caption();
        look.recorded << Game.Quests[1][1].TeamAns[team];
    }
    return look;
}

char* lookText(const Look& look) {
    const auto numbers = [](const QList<int>& values) {
        QStringList texts;
        for (int value : values)
            texts << QString::number(value);
        return texts.join(u' ');
    };
    return QTest::toString(
        QStringLiteral("accept %1, choices %2, captions %3, moves %4 (%5), recorded %6")
            .arg(look.acceptEnabled)
            .arg(numbers(look.choices), look.captions.join(u'|'), numbers(look.moves),
                 look.movesLabels.join(u' '), numbers(look.recorded)));
}

// The first question answered 2, 2, 1, 4 by hand and accepted.
Look roundByHand() {
    GameFixture fixture;
    if (!showForm(fixture))
        return {};
    startGame(fixture);
    clickButton(slotButton(1, 1));
    const QList<int> answers{2, 2, 1, 4};
    for (int team = 1; team <= TeamCount; ++team)
        pick(fixture.form->answerGroup(team), answers[team - 1]);
    clickButton(fixture.form->acceptButton());
    return lookOf(*fixture.form);
}

// Where the round stands when a refused answer comes.
enum class Stage {
    Started,    // a game started, no question opened
    Answering,  // the first question open, teams 1..3 chose by hand
    NextOpened, // the answer is meant for the question before the open one
    Accepted,   // the first question's answers accepted
};

} // namespace

Q_DECLARE_METATYPE(Stage)

namespace QTest {
template <> char* toString(const Look& look) {
    return lookText(look);
}
} // namespace QTest

class TestPhoneRound : public QObject {
    Q_OBJECT
private slots:
    void phonesPlayARoundAsByHand();
    void refusedAnswerChangesNothing_data();
    void refusedAnswerChangesNothing();
    void handChoiceOverridesThePhone();
    void newGameClosesTheQuestion();
    void phonesShowTheOpenQuestion();
    void missingPictureLeavesItsTeamWithout();
};

void TestPhoneRound::phonesPlayARoundAsByHand() {
    // Answers from phones, changed and kept across a reconnect, stay hidden and score as by hand.
    const Look byHand = roundByHand();
    QCOMPARE(byHand.recorded, QList<int>({2, 2, 1, 4}));

    GameFixture fixture;
    QVERIFY(showForm(fixture));
    PhoneProgram program(fixture);
    startGame(fixture);
    std::array<std::unique_ptr<Phone>, TeamCount> teamPhones;
    for (int team = 1; team <= TeamCount; ++team) {
        teamPhones[team - 1] = std::make_unique<Phone>(*program.server, team);
        QVERIFY(teamPhones[team - 1]->joinedAs(team));
        QVERIFY(QTest::qWaitFor([&] { return program.room->joined(team); }));
        QCOMPARE(program.status(team), QStringLiteral("телефон подключён"));
    }

    clickButton(slotButton(1, 1));
    const int serial = openSerial(fixture);
    for (const auto& phone : teamPhones)
        QCOMPARE(phone->toldSerial(), serial);
    const QList<int> first{2, 3, 1, 4};
    for (int team = 1; team <= TeamCount; ++team) {
        teamPhones[team - 1]->answer(first[team - 1], serial);
        QCOMPARE(teamPhones[team - 1]->next("state")["chosen"].toInt(), first[team - 1]);
    }
    teamPhones[1]->answer(2, serial);
    QCOMPARE(teamPhones[1]->next("state")["chosen"].toInt(), 2);

    QVERIFY(teamPhones[3]->leave());
    QVERIFY(QTest::qWaitFor([&] { return !program.room->joined(4); }));
    QCOMPARE(program.status(4), QStringLiteral("ждём телефон"));
    teamPhones[3] = std::make_unique<Phone>(*program.server, 4);
    QCOMPARE(teamPhones[3]->next("joined")["team"].toInt(), 4);
    const QJsonObject back = teamPhones[3]->next("state");
    QCOMPARE(back["question"].toObject()["serial"].toInt(), serial);
    QCOMPARE(back["chosen"].toInt(), 4);
    QCOMPARE(program.status(4), QStringLiteral("телефон подключён"));

    const Look hidden = lookOf(*fixture.form);
    QVERIFY(hidden.acceptEnabled);
    QCOMPARE(hidden.choices, QList<int>({-1, -1, -1, -1}));
    QCOMPARE(hidden.captions, QStringList({"1 ✓", "2 ✓", "3 ✓", "4 ✓"}));

    clickButton(fixture.form->acceptButton());
    QCOMPARE(lookOf(*fixture.form), byHand);
    for (int team = 1; team <= TeamCount; ++team) {
        const QJsonObject result = teamPhones[team - 1]->next("result");
        QCOMPARE(result["serial"].toInt(), serial);
        QCOMPARE(result["right"].toBool(), byHand.recorded[team - 1] == 2);
        QCOMPARE(result["moves"].toInt(), byHand.moves[team - 1]);
        QCOMPARE(result["cells"].toArray(), QJsonArray({4, 4, 4, 4}));
    }
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

void TestPhoneRound::refusedAnswerChangesNothing_data() {
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("before any question") << Stage::Started << 2 << reasons::noQuestion;
    QTest::newRow("answer 5") << Stage::Answering << 5 << reasons::answerRange;
    QTest::newRow("replayed into the next question")
        << Stage::NextOpened << 2 << reasons::questionClosed;
    QTest::newRow("after Принять") << Stage::Accepted << 2 << reasons::alreadyAccepted;
}

void TestPhoneRound::refusedAnswerChangesNothing() {
    // An answer the round cannot take is refused with its reason to the team's phone and changes
    // nothing in the window.
    QFETCH(Stage, stage);
    QFETCH(int, answer);
    QFETCH(QString, reason);
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    PhoneProgram program(fixture);
    TForm1& form = *fixture.form;
    startGame(fixture);
    Phone phone(*program.server, 4);
    QVERIFY(phone.joinedAs(4));
    int serial = openSerial(fixture) + 1;
    if (stage != Stage::Started) {
        clickButton(slotButton(1, 1));
        serial = openSerial(fixture);
        QCOMPARE(phone.toldSerial(), serial);
        for (int team = 1; team <= 3; ++team)
            pick(form.answerGroup(team), 1);
    }
    if (stage == Stage::NextOpened) {
        clickButton(slotButton(1, 2));
        for (int team = 1; team <= 3; ++team)
            pick(form.answerGroup(team), 1);
    }
    if (stage == Stage::Accepted) {
        phone.answer(2, serial);
        QCOMPARE(phone.next("state")["chosen"].toInt(), 2);
        clickButton(form.acceptButton());
        QVERIFY(!phone.next("result").isEmpty());
    }
    const Look before = lookOf(form);

    phone.answer(answer, serial);
    QCOMPARE(phone.next("refused")["reason"].toString(), reason);
    QCOMPARE(lookOf(form), before);
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

void TestPhoneRound::handChoiceOverridesThePhone() {
    // A choice by hand in a team's group counts in place of what the team's phone sent before.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    PhoneProgram program(fixture);
    TForm1& form = *fixture.form;
    startGame(fixture);
    Phone phone(*program.server, 1);
    QVERIFY(phone.joinedAs(1));
    clickButton(slotButton(1, 1));
    QCOMPARE(phone.toldSerial(), openSerial(fixture));
    phone.answer(3, openSerial(fixture));
    QCOMPARE(phone.next("state")["chosen"].toInt(), 3);
    pick(form.answerGroup(1), 2);
    for (int team = 2; team <= TeamCount; ++team)
        pick(form.answerGroup(team), 1);
    clickButton(form.acceptButton());
    QCOMPARE(Game.Quests[1][1].TeamAns[1], 2);
    const QJsonObject result = phone.next("result");
    QCOMPARE(result["right"].toBool(), true);
    QCOMPARE(result["moves"].toInt(), 20);
}

void TestPhoneRound::newGameClosesTheQuestion() {
    // A new game tells every phone that no question is open, and an answer is then refused.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    PhoneProgram program(fixture);
    startGame(fixture);
    Phone phone(*program.server, 2);
    QVERIFY(phone.joinedAs(2));
    clickButton(slotButton(1, 1));
    const int serial = openSerial(fixture);
    QCOMPARE(phone.toldSerial(), serial);
    phone.answer(4, serial);
    QCOMPARE(phone.next("state")["chosen"].toInt(), 4);

    startGame(fixture);
    const QJsonObject state = phone.next("state");
    QVERIFY(state.contains("question"));
    QVERIFY(state["question"].isNull());
    phone.answer(4, serial);
    QCOMPARE(phone.next("refused")["reason"].toString(), reasons::noQuestion);
    QCOMPARE(fixture.form->answerGroup(2)->title(), QStringLiteral("2"));
}

void TestPhoneRound::phonesShowTheOpenQuestion() {
    // The phones are shown the open question's text and picture, a phone that joins later too,
    // nothing before it opens, no text while the host keeps it to the window, and a picture's
    // address answers only while its question is open.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    PhoneProgram program(fixture);
    const QString base =
        writeBase(fixture, QStringLiteral("base"), {"Тема"}, QList<int>{20, 20, 20}, 2);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.setPixel(3, 4, qRgb(250, 10, 10));
    QVERIFY(picture.save(fixture.programDir.filePath(QStringLiteral("base/q1_1.bmp")), "BMP"));
    fixture.chooseAndStart(base);
    Phone phone(*program.server, 1);
    QVERIFY(phone.joinedAs(1));
    QVERIFY(phone.messages().last()["question"].isNull());

    clickButton(slotButton(1, 1));
    QJsonObject shown = phone.next("state")["question"].toObject();
    QCOMPARE(shown["text"].toString(), QStringLiteral("<p>Вопрос 1.1</p>"));
    const QByteArray address = shown["picture"].toString().toUtf8();
    QVERIFY2(address.startsWith("/q/") && address.endsWith(".png"), address.constData());
    const HttpReply served = httpGet(program.server->port(), address);
    QCOMPARE(served.status, 200);
    QCOMPARE(QImage::fromData(served.body).convertToFormat(QImage::Format_RGB32), picture);
    Phone late(*program.server, 2);
    QVERIFY(late.joinedAs(2));
    QCOMPARE(late.messages().last()["question"].toObject()["picture"].toString().toUtf8(), address);

    auto* tick = program.joinWindow->findChild<QCheckBox*>(QStringLiteral("showQuestions"));
    QVERIFY(tick && tick->isChecked());
    tick->click();
    shown = phone.next("state")["question"].toObject();
    QCOMPARE(shown["serial"].toInt(), openSerial(fixture));
    QVERIFY(!shown.contains("text") && !shown.contains("picture"));
    QCOMPARE(httpGet(program.server->port(), address).status, 404);
    tick->click();
    const QByteArray again =
        phone.next("state")["question"].toObject()["picture"].toString().toUtf8();
    QCOMPARE(httpGet(program.server->port(), again).status, 200);
    QVERIFY(again != address);

    clickButton(slotButton(1, 2));
    shown = phone.next("state")["question"].toObject();
    QCOMPARE(shown["text"].toString(), QStringLiteral("<p>Вопрос 1.2</p>"));
    QVERIFY(!shown.contains("picture"));
    QCOMPARE(httpGet(program.server->port(), again).status, 404);
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

void TestPhoneRound::missingPictureLeavesItsTeamWithout() {
    // A team picture that cannot be read is shown as the game shows it; the others still load.
    GameFixture fixture;
    QVERIFY(QFile::remove(fixture.programDir.filePath(QStringLiteral("pic/3.bmp"))));
    const auto pictures = loadTeamPictures();
    QCOMPARE(fixture.desktop.failures().size(), 1);
    QVERIFY(fixture.desktop.failures().first().contains(QStringLiteral("3.bmp")));
    QVERIFY(pictures[2].image.isNull());
    QVERIFY(pictures[2].png.isEmpty());
    for (int team : {1, 2, 4}) {
        QVERIFY(!pictures[team - 1].image.isNull());
        QVERIFY(pictures[team - 1].png.startsWith("\x89PNG"));
    }
}

QTEST_MAIN(TestPhoneRound)
#include "tst_phone_round.moc"
