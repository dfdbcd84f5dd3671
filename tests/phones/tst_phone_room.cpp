#include "phones/TestKeys.h"
#include "phones/protocol/PhoneReply.h"
#include "phones/session/PhoneRoom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <set>

using namespace phones;
using namespace std::chrono_literals;

namespace {

const TeamKeys& keys = testKeys();
const std::array<QString, TeamCount>& colors = testColors();

// The network as the room sees it: every message it was told to send, and the sockets it closed.
struct RecordingLink : PhoneLink {
    void send(Connection connection, const QByteArray& message) override {
        sent[connection] << QJsonDocument::fromJson(message).object();
    }
    void close(Connection connection) override { closed.insert(connection); }

    QJsonObject last(Connection connection) const {
        const auto found = sent.find(connection);
        return found == sent.end() || found->second.isEmpty() ? QJsonObject()
                                                              : found->second.back();
    }
    QString lastReason(Connection connection) const {
        return last(connection)["reason"].toString();
    }

    std::map<Connection, QList<QJsonObject>> sent;
    std::set<Connection> closed;
};

// A room with its link, the game's verdict for every answer, and the clock the test moves.
struct Room {
    explicit Room(const RoomLimits& limits = {}) : room(keys, colors, limits) {
        room.setLink(&link);
        room.setJudge([this](int team, int answer, int serial) {
            offers << QList<int>{team, answer, serial};
            return verdict;
        });
    }
    void open(Connection connection, const QString& address = QStringLiteral("10.0.0.1")) {
        room.opened(connection, address, now);
    }
    void say(Connection connection, const QByteArray& text) {
        now += 100ms;
        room.textMessage(connection, text, now);
    }
    // Opens a socket and joins it to the team by token.
    void joinPhone(Connection connection, int team, const QString& address = {}) {
        open(connection, address.isEmpty() ? QStringLiteral("10.0.1.%1").arg(connection) : address);
        say(connection, QStringLiteral(R"({"join":"%1"})").arg(keys.token(team)).toUtf8());
    }

    RecordingLink link;
    PhoneRoom room;
    PhoneRoom::Clock now{0};
    AnswerVerdict verdict = AnswerVerdict::Taken;
    QList<QList<int>> offers;
};

} // namespace

class TestPhoneRoom : public QObject {
    Q_OBJECT
private slots:
    void joinsByTokenOrCode();
    void wordsTheGamesVerdict_data();
    void wordsTheGamesVerdict();
    void refusesWhatNoJoinedPhoneMaySend_data();
    void refusesWhatNoJoinedPhoneMaySend();
    void guessedCodesPastTheLimitAreRefused();
    void secondPhoneTakesTheTeamOver();
    void oneAddressCannotFillTheRoom();
    void socketsThatNeverJoinAreClosed();
    void floodIsRefusedThenClosed();
    void followsTheRound();
};

void TestPhoneRoom::joinsByTokenOrCode() {
    // A phone joins its team by the team's token or by its code typed in any case and spacing.
    Room r;
    QSignalSpy joined(&r.room, &PhoneRoom::phoneJoined);
    r.open(1);
    r.open(2);
    r.say(1, R"({"join":"tokenThree"})");
    r.say(2, R"({"code":"acd ef3"})");
    QCOMPARE(r.link.sent[1][0]["type"].toString(), QStringLiteral("joined"));
    QCOMPARE(r.link.sent[1][0]["team"].toInt(), 3);
    QCOMPARE(r.link.sent[1][0]["color"].toString(), QStringLiteral("#800080"));
    QVERIFY(r.link.sent[1][1]["question"].isNull());
    QCOMPARE(r.link.sent[2][0]["team"].toInt(), 2);
    QCOMPARE(joined.size(), 2);
    QVERIFY(r.room.joined(3) && r.room.joined(2) && !r.room.joined(1));
    QVERIFY(r.link.closed.empty());
}

void TestPhoneRoom::wordsTheGamesVerdict_data() {
    QTest::addColumn<AnswerVerdict>("verdict");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("chosen");
    QTest::newRow("taken") << AnswerVerdict::Taken << QString() << 2;
    QTest::newRow("no question") << AnswerVerdict::NoQuestion << reasons::noQuestion << 0;
    QTest::newRow("closed") << AnswerVerdict::Closed << reasons::questionClosed << 0;
    QTest::newRow("accepted") << AnswerVerdict::AlreadyAccepted << reasons::alreadyAccepted << 0;
    QTest::newRow("out of range") << AnswerVerdict::OutOfRange << reasons::answerRange << 0;
}

void TestPhoneRoom::wordsTheGamesVerdict() {
    // A joined phone's answer goes to the game as it was sent; the phone is shown its choice when
    // the game took it, and told why when not.
    QFETCH(AnswerVerdict, verdict);
    QFETCH(QString, reason);
    QFETCH(int, chosen);
    Room r;
    r.room.questionOpened({7, 1, QStringLiteral("Реки"), 10, {}, {}});
    r.joinPhone(1, 4);
    r.verdict = verdict;
    r.say(1, R"({"answer":2,"question":7})");
    QCOMPARE(r.offers, (QList<QList<int>>{{4, 2, 7}}));
    const QJsonObject reply = r.link.last(1);
    if (reason.isEmpty()) {
        QCOMPARE(reply["type"].toString(), QStringLiteral("state"));
    } else {
        QCOMPARE(reply["type"].toString(), QStringLiteral("refused"));
        QCOMPARE(reply["reason"].toString(), reason);
        r.room.questionOpened({7, 1, QStringLiteral("Реки"), 10, {}, {}});
    }
    QCOMPARE(r.link.last(1)["chosen"].toInt(), chosen);
}

void TestPhoneRoom::refusesWhatNoJoinedPhoneMaySend_data() {
    QTest::addColumn<bool>("joinFirst");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("reason");
    QTest::newRow("answer without joining")
        << false << QByteArray(R"({"answer":1,"question":7})") << reasons::notJoined;
    QTest::newRow("wrong token") << false << QByteArray(R"({"join":"tokenFive"})")
                                 << reasons::wrongLink;
    QTest::newRow("no token") << false << QByteArray(R"({"join":""})") << reasons::wrongLink;
    QTest::newRow("wrong code") << false << QByteArray(R"({"code":"AAAAAA"})")
                                << reasons::wrongCode;
    QTest::newRow("answer 5") << true << QByteArray(R"({"answer":5,"question":7})")
                              << reasons::answerRange;
    QTest::newRow("malformed") << true << QByteArray(R"({"answer":)") << reasons::badMessage;
    QTest::newRow("binary") << true << QByteArray() << reasons::binaryFrame;
}

void TestPhoneRoom::refusesWhatNoJoinedPhoneMaySend() {
    // A message that is no valid answer of a joined phone is refused with its reason, offers the
    // game nothing and leaves the socket open.
    QFETCH(bool, joinFirst);
    QFETCH(QByteArray, frame);
    Room r;
    r.room.questionOpened({7, 1, QStringLiteral("Реки"), 10, {}, {}});
    if (joinFirst)
        r.joinPhone(1, 1);
    else
        r.open(1);
    if (frame.isEmpty())
        r.room.binaryMessage(1, r.now);
    else
        r.say(1, frame);
    QTEST(r.link.lastReason(1), "reason");
    QVERIFY(r.offers.isEmpty());
    QVERIFY(r.link.closed.empty());
}

void TestPhoneRoom::guessedCodesPastTheLimitAreRefused() {
    // After five wrong codes from an address even the right code is refused for a minute, from
    // any socket of that address; another address may still join.
    Room r;
    r.open(1);
    for (int i = 1; i <= 4; ++i) {
        r.say(1, R"({"code":"AAAAAA"})");
        QCOMPARE(r.link.lastReason(1), reasons::wrongCode);
    }
    r.say(1, R"({"code":"AAAAAA"})");
    QCOMPARE(r.link.lastReason(1), reasons::tooManyAttempts);
    r.open(2);
    r.say(2, R"({"code":"HJKMNP"})");
    QCOMPARE(r.link.lastReason(2), reasons::tooManyAttempts);
    QVERIFY(!r.room.joined(1));
    r.open(3, QStringLiteral("10.0.0.2"));
    r.say(3, R"({"code":"HJKMNP"})");
    QVERIFY(r.room.joined(1));
    r.now += 61s;
    r.say(2, R"({"code":"ACDEF3"})");
    QVERIFY(r.room.joined(2));
}

void TestPhoneRoom::secondPhoneTakesTheTeamOver() {
    // A second phone with the team's key takes the team over; the first is told, closed and
    // holds nothing, and the team stays joined throughout.
    Room r;
    QSignalSpy left(&r.room, &PhoneRoom::phoneLeft);
    r.joinPhone(1, 1);
    r.joinPhone(2, 1);
    QCOMPARE(r.link.sent[2][0]["team"].toInt(), 1);
    QCOMPARE(r.link.last(1)["type"].toString(), QStringLiteral("replaced"));
    QVERIFY(r.link.closed.count(1));
    r.room.closed(1);
    QVERIFY(r.room.joined(1));
    QCOMPARE(left.size(), 0);
    r.room.closed(2);
    QVERIFY(!r.room.joined(1));
    QCOMPARE(left.size(), 1);
}

void TestPhoneRoom::oneAddressCannotFillTheRoom() {
    // Sockets that have not joined are capped per address and in all; past a cap the newcomer is
    // told and closed, and joined phones never count, so four teams on four addresses get in.
    RoomLimits limits;
    limits.maxWaiting = 8;
    limits.maxWaitingPerAddress = 3;
    Room r(limits);
    const QString laptop = QStringLiteral("10.0.0.66");
    for (Connection c = 1; c <= 64; ++c)
        r.open(c, laptop);
    for (Connection c = 1; c <= 3; ++c)
        QVERIFY(!r.link.closed.count(c));
    for (Connection c = 4; c <= 64; ++c) {
        QVERIFY(r.link.closed.count(c));
        QCOMPARE(r.link.lastReason(c), reasons::tooManyPhones);
    }
    for (int team = 1; team <= TeamCount; ++team) {
        r.joinPhone(100 + team, team);
        QVERIFY(r.room.joined(team));
    }
    for (Connection c = 200; c < 206; ++c)
        r.open(c, QStringLiteral("10.0.2.%1").arg(c));
    QVERIFY(!r.link.closed.count(204));
    QCOMPARE(r.link.lastReason(205), reasons::tooManyPhones);
    for (int team = 1; team <= TeamCount; ++team)
        QVERIFY(!r.link.closed.count(100 + team));
}

void TestPhoneRoom::socketsThatNeverJoinAreClosed() {
    // A socket that has not joined by the deadline is closed; a joined one is never closed for
    // time, and the room is free again.
    RoomLimits limits;
    limits.joinDeadline = 30s;
    limits.maxWaitingPerAddress = 1;
    Room r(limits);
    r.open(1);
    r.joinPhone(2, 2);
    r.now = 29s;
    r.room.expire(r.now);
    QVERIFY(r.link.closed.empty());
    r.now = 30s;
    r.room.expire(r.now);
    QCOMPARE(r.link.closed, (std::set<Connection>{1}));
    r.room.expire(r.now + 1h);
    QCOMPARE(r.link.closed, (std::set<Connection>{1}));
    r.open(3);
    QVERIFY(!r.link.closed.count(3));
}

void TestPhoneRoom::floodIsRefusedThenClosed() {
    // Past its rate a socket's messages are refused, and past twice the rate it is closed.
    RoomLimits limits;
    limits.framesPerSecond = 3;
    Room r(limits);
    r.joinPhone(1, 1);
    const PhoneRoom::Clock second = r.now + 1s;
    for (int i = 0; i < 6; ++i)
        r.room.textMessage(1, R"({"answer":1,"question":1})", second);
    QCOMPARE(r.link.lastReason(1), reasons::tooManyMessages);
    QVERIFY(r.link.closed.empty());
    r.room.binaryMessage(1, second);
    QVERIFY(r.link.closed.count(1));
    QVERIFY(!r.room.joined(1));
}

void TestPhoneRoom::followsTheRound() {
    // Every joined phone is sent the open question, the result and the cells; a phone that joins
    // after "Принять" is sent its team's result; a new game leaves no question.
    Room r;
    r.joinPhone(1, 1);
    r.joinPhone(3, 3);
    r.room.questionOpened({5, 2, QStringLiteral("Реки"), 30, {}, {}});
    QCOMPARE(r.link.last(3)["question"].toObject()["topic"].toString(), QStringLiteral("Реки"));
    QCOMPARE(r.link.last(3)["question"].toObject()["serial"].toInt(), 5);
    r.room.answersAccepted(4, {2, 0, 2, 0}, 2, {30, 0, 30, 0});
    QCOMPARE(r.link.last(1)["type"].toString(), QStringLiteral("state"));
    r.room.answersAccepted(5, {2, 0, 1, 0}, 2, {30, 0, 0, 0});
    QCOMPARE(r.link.last(1)["right"].toBool(), true);
    QCOMPARE(r.link.last(1)["moves"].toInt(), 30);
    QCOMPARE(r.link.last(3)["right"].toBool(), false);
    r.room.cellsChanged({7, 4, 4, 4});
    QCOMPARE(r.link.last(1)["cells"].toArray().first().toInt(), 7);
    r.joinPhone(4, 4);
    QCOMPARE(r.link.last(4)["type"].toString(), QStringLiteral("result"));
    QCOMPARE(r.link.last(4)["cells"].toArray().first().toInt(), 7);
    r.room.gameStarted();
    QVERIFY(r.link.last(4)["question"].isNull());
}

QTEST_GUILESS_MAIN(TestPhoneRoom)
#include "tst_phone_room.moc"
