#include "phones/PhoneProgram.h"
#include "phones/TestPhone.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <vector>

namespace reasons = phones::reasons;
using namespace std::chrono_literals;

namespace {

// A room under load: the four teams' phones and the pages of pupils who opened the bare address
// and never joined, together sending this many answers.
constexpr int TotalFrames = 10'000;
constexpr int BarePages = 100;
// The frames go out in cycles of this many: one from each team's phone, the rest from the bare
// pages in turn. Each cycle goes out at once, as fast as the sockets take it, and the next waits
// for the server's reply to every frame of this one.
constexpr int CycleFrames = 100;

// The room's sockets: each team's phone joined by its token, and the bare pages, each from an
// address of its own as the pupils' phones are.
struct Crowd {
    explicit Crowd(quint16 port) {
        for (int i = 0; i < TeamCount + BarePages; ++i) {
            TestPhone::Options options;
            options.from = QStringLiteral("127.0.4.%1").arg(i + 1);
            sockets.push_back(std::make_unique<TestPhone>(port, options));
        }
    }
    bool joined() {
        for (int team = 1; team <= TeamCount; ++team) {
            TestPhone& phone = *sockets[team - 1];
            if (!phone.connected())
                return false;
            phone.join(testKeys().token(team));
            if (phone.next("joined").isEmpty() || phone.next("state").isEmpty())
                return false;
        }
        return std::all_of(sockets.begin(), sockets.end(),
                           [](const auto& socket) { return socket->connected(); });
    }
    // Sends frame number `frame` from its socket; a team's frame changes its answer each time.
    void send(int frame, int serial) {
        const int inCycle = frame % CycleFrames;
        int socket = 0;
        int answer = frame % 4 + 1;
        if (inCycle < TeamCount) {
            socket = inCycle;
            answer = (sent[socket] + socket + 1) % 4 + 1;
            lastSent[socket] = answer;
        } else {
            socket =
                TeamCount +
                (frame / CycleFrames * (CycleFrames - TeamCount) + inCycle - TeamCount) % BarePages;
        }
        ++sent[socket];
        sockets[socket]->answer(answer, serial);
    }
    // Whether every frame sent has its reply: a team's join brought two messages of its own.
    bool allReplied() const {
        for (std::size_t i = 0; i < sockets.size(); ++i)
            if (sockets[i]->messages().size() != sent[i] + (i < TeamCount ? 2 : 0))
                return false;
        return true;
    }

    std::vector<std::unique_ptr<TestPhone>> sockets;
    std::vector<int> sent = std::vector<int>(TeamCount + BarePages);
    QList<int> lastSent = QList<int>(TeamCount);
};

// A click on the choice's indicator, queued behind whatever the program's thread has to do, as
// a click of the host's mouse is.
void postClick(RadioGroup* group, int answer) {
    for (QRadioButton* radio : group->findChildren<QRadioButton*>()) {
        if (radio->text() != QString::number(answer))
            continue;
        QStyleOptionButton option;
        option.initFrom(radio);
        const QPointF at = radio->style()
                               ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio)
                               .center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                radio,
                new QMouseEvent(type, at, radio->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        return;
    }
}

} // namespace

class TestPhoneLoad : public QObject {
    Q_OBJECT
private slots:
    void roomOfPhonesUnderLoad();
};

void TestPhoneLoad::roomOfPhonesUnderLoad() {
    // With four phones and a hundred bare pages sending ten thousand answers as fast as they go,
    // the window still takes the host's clicks queued behind them, nothing is closed or crashes,
    // and each team's answer is the last its phone sent.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    TForm1& form = *fixture.form;
    phones::RoomLimits limits;
    // The hundred pages wait unjoined for the whole run, and no socket's rate decides anything.
    limits.maxWaiting = TeamCount + BarePages;
    limits.joinDeadline = 1h;
    limits.framesPerSecond = TotalFrames;
    PhoneProgram program(fixture, {}, limits);
    startGame(fixture);
    clickButton(slotButton(1, 1));
    const int serial = openSerial(fixture);

    int clicksPosted = 0;
    int clicksTaken = 0;
    for (int team = 1; team <= TeamCount; ++team)
        connect(form.answerGroup(team), &RadioGroup::clicked, this, [&] { ++clicksTaken; });
    Crowd crowd(program.server->port());
    QVERIFY(crowd.joined());
    for (int frame = 0; frame < TotalFrames; frame += CycleFrames) {
        for (int inCycle = 0; inCycle < CycleFrames; ++inCycle)
            crowd.send(frame + inCycle, serial);
        // The clicks stop a tenth of the frames before the end, so that each team's phone sends
        // again after the host's last click.
        if (frame < TotalFrames * 9 / 10) {
            ++clicksPosted;
            postClick(form.answerGroup(clicksPosted % TeamCount + 1), clicksPosted % 4 + 1);
        }
        QVERIFY2(QTest::qWaitFor([&] { return crowd.allReplied(); }, 30'000),
                 "the crowd never got its replies");
    }
    QVERIFY(QTest::qWaitFor([&] { return clicksTaken == clicksPosted; }));

    QList<int> lastChosen(TeamCount);
    for (int team = 1; team <= TeamCount; ++team)
        lastChosen[team - 1] = crowd.sockets[team - 1]->messages().back()["chosen"].toInt();
    QCOMPARE(lastChosen, crowd.lastSent);
    for (int page = TeamCount; page < TeamCount + BarePages; ++page)
        for (const QJsonObject& reply : crowd.sockets[page]->messages())
            QCOMPARE(reply["reason"].toString(), reasons::notJoined);
    for (const auto& socket : crowd.sockets)
        QVERIFY(socket->open());

    for (int team = 1; team <= TeamCount; ++team)
        QCOMPARE(form.answerGroup(team)->title(), QStringLiteral("%1 ✓").arg(team));
    QVERIFY(form.acceptButton()->isEnabled());
    clickButton(form.acceptButton());
    for (int team = 1; team <= TeamCount; ++team) {
        QCOMPARE(form.answerGroup(team)->itemIndex(), crowd.lastSent[team - 1] - 1);
        QCOMPARE(Game.Quests[1][1].TeamAns[team], crowd.lastSent[team - 1]);
    }
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

QTEST_MAIN(TestPhoneLoad)
#include "tst_phone_load.moc"
