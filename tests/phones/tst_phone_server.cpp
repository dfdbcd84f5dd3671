#include "base_reading/io/Errors.h"
#include "phones/TestKeys.h"
#include "phones/TestPhone.h"
#include "phones/protocol/PhoneReply.h"
#include "phones/server/PhoneServer.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace phones;
using namespace std::chrono_literals;

namespace {

const TeamKeys& keys = testKeys();
const std::array<QString, TeamCount>& colors = testColors();
const std::array<QByteArray, TeamCount> pictures{"png1", "png2", "png3", "png4"};

// The phone program's network on loopback, with a game that takes every answer to question 7
// until it is accepted, and records what it was offered.
struct Served {
    explicit Served(const TransportLimits& transport = {}, const RoomLimits& limits = {})
        : room(keys, colors, limits), server(room, pictures, transport) {
        room.setJudge([this](int team, int answer, int serial) {
            offers << QList<int>{team, answer, serial};
            if (serial != 7)
                return AnswerVerdict::Closed;
            return accepted ? AnswerVerdict::AlreadyAccepted : AnswerVerdict::Taken;
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return server.port(); }

    PhoneRoom room;
    PhoneServer server;
    QList<QList<int>> offers;
    bool accepted = false;
};

TestPhone::Options from(const QString& address) {
    TestPhone::Options options;
    options.from = address;
    return options;
}

// A raw TCP connection from an address of loopback's.
std::unique_ptr<QTcpSocket> connectFrom(quint16 port, const QString& address) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(QHostAddress(address));
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket;
}

// The status line's code of a raw request, or 0 when the server closes without one.
int statusOf(quint16 port, const QByteArray& request,
             const QString& address = QStringLiteral("127.0.0.1")) {
    return httpRequest(port, request, address).status;
}

bool allClosed(const std::vector<std::unique_ptr<QTcpSocket>>& sockets) {
    return std::all_of(sockets.begin(), sockets.end(), [](const auto& socket) {
        return socket->state() == QAbstractSocket::UnconnectedState;
    });
}

} // namespace

class TestPhoneServer : public QObject {
    Q_OBJECT
private slots:
    void takenPortFallsBackAndNoPortFailsClearly();
    void servesOnlyThePageAndPictures_data();
    void servesOnlyThePageAndPictures();
    void joinsByTokenOrCodeAndAnswers();
    void secondPhoneTakesTheTeamOver();
    void refusesHostileFrames_data();
    void refusesHostileFrames();
    void guessedCodesPastTheLimitAreRefused();
    void refusesForeignOrigins_data();
    void refusesForeignOrigins();
    void closesOversizedFrames();
    void refusesThe65thPhone();
    void oneLaptopCannotKeepATeamOut();
    void reopenedConnectionsCannotKeepPagesFromLoading();
    void closesSlowAndOversizedRequests_data();
    void closesSlowAndOversizedRequests();
    void burstOfSocketsIsJudgedAtOnce();
};

void TestPhoneServer::takenPortFallsBackAndNoPortFailsClearly() {
    // A port another program holds is left for a free one; where nothing can be listened on, the
    // program says so in the words the host reads.
    Served first;
    PhoneRoom room(keys, colors);
    PhoneServer second(room, pictures);
    second.listen(QHostAddress::LocalHost, first.port());
    QVERIFY(second.port() != 0 && second.port() != first.port());
    QCOMPARE(httpGet(second.port(), "/").status, 200);

    PhoneRoom otherRoom(keys, colors);
    PhoneServer nowhere(otherRoom, pictures);
    // An address of the documentation's range, which no machine has.
    try {
        nowhere.listen(QHostAddress(QStringLiteral("192.0.2.1")), PhoneServer::DefaultPort);
        QFAIL("listened on an address the machine does not have");
    } catch (const GameFailure& failure) {
        QVERIFY2(QString::fromUtf8(failure.what())
                     .startsWith(QStringLiteral("Не удалось открыть порт для телефонов: ")),
                 failure.what());
    }
}

void TestPhoneServer::servesOnlyThePageAndPictures_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("page") << QByteArray("/") << 200;
    QTest::newRow("team page") << QByteArray("/t/tokenOne") << 200;
    QTest::newRow("team page with a query") << QByteArray("/t/tokenOne?x=1") << 200;
    QTest::newRow("script") << QByteArray("/phone.js") << 200;
    QTest::newRow("picture") << QByteArray("/pic/4.png") << 200;
    QTest::newRow("no fifth picture") << QByteArray("/pic/5.png") << 404;
    QTest::newRow("climbing out") << QByteArray("/../../etc/passwd") << 404;
    QTest::newRow("climbing out of pictures") << QByteArray("/pic/../x") << 404;
    QTest::newRow("encoded climb") << QByteArray("/pic/%2e%2e/1.png") << 404;
    QTest::newRow("page by its resource name") << QByteArray("/phone.html") << 404;
    QTest::newRow("token page with a slash") << QByteArray("/t/a/b") << 404;
    QTest::newRow("resource path") << QByteArray("/:/phones/phone.html") << 404;
}

void TestPhoneServer::servesOnlyThePageAndPictures() {
    // Only the page, its two files and the four pictures are served; every other path is 404.
    QFETCH(QByteArray, path);
    Served served;
    QTEST(statusOf(served.port(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"),
          "status");
}

void TestPhoneServer::joinsByTokenOrCodeAndAnswers() {
    // A phone joins by token or code, sees the open question, and may change its answer until
    // accepted.
    Served served;
    QSignalSpy joined(&served.room, &PhoneRoom::phoneJoined);
    TestPhone first(served.port());
    TestPhone second(served.port(), from(QStringLiteral("127.0.0.2")));
    QVERIFY(first.connected() && second.connected());
    first.join(QStringLiteral("tokenThree"));
    second.send(R"({"code":"acd ef3"})");
    QCOMPARE(first.message(1)["team"].toInt(), 3);
    QCOMPARE(first.message(1)["color"].toString(), QStringLiteral("#800080"));
    QCOMPARE(second.message(1)["team"].toInt(), 2);
    QVERIFY(first.message(2)["question"].isNull());
    QCOMPARE(joined.size(), 2);

    served.room.questionOpened({7, 12, QStringLiteral("Реки"), 30, {}, {}});
    QCOMPARE(first.message(3)["question"].toObject()["topic"].toString(), QStringLiteral("Реки"));
    first.answer(2, 7);
    QCOMPARE(first.message(4)["chosen"].toInt(), 2);
    first.answer(4, 7);
    QCOMPARE(first.message(5)["chosen"].toInt(), 4);
    QCOMPARE(served.offers, (QList<QList<int>>{{3, 2, 7}, {3, 4, 7}}));

    served.accepted = true;
    served.room.answersAccepted(7, {1, 3, 4, 2}, 4, {0, 0, 30, 0});
    QCOMPARE(first.message(6)["accepted"].toBool(), true);
    QCOMPARE(first.message(7)["right"].toBool(), true);
    QCOMPARE(first.message(7)["moves"].toInt(), 30);
    first.answer(1, 7);
    QCOMPARE(first.message(8)["reason"].toString(), reasons::alreadyAccepted);
}

void TestPhoneServer::secondPhoneTakesTheTeamOver() {
    // A second phone with the team's token takes the team over; the first is told and closed.
    Served served;
    QSignalSpy left(&served.room, &PhoneRoom::phoneLeft);
    TestPhone first(served.port());
    QVERIFY(first.connected());
    first.join(QStringLiteral("tokenOne"));
    QCOMPARE(first.message(1)["type"].toString(), QStringLiteral("joined"));
    TestPhone second(served.port());
    QVERIFY(second.connected());
    second.join(QStringLiteral("tokenOne"));
    QCOMPARE(second.message(1)["team"].toInt(), 1);
    QCOMPARE(first.message(3)["type"].toString(), QStringLiteral("replaced"));
    QVERIFY(first.closed());
    QCOMPARE(first.closeCode(), 1008);
    QVERIFY(served.room.joined(1));
    QCOMPARE(left.size(), 0);
}

void TestPhoneServer::refusesHostileFrames_data() {
    QTest::addColumn<QByteArray>("join");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("reason");
    QTest::newRow("answer without joining")
        << QByteArray() << QByteArray(R"({"answer":1,"question":7})") << reasons::notJoined;
    QTest::newRow("wrong token") << QByteArray() << QByteArray(R"({"join":"tokenFive"})")
                                 << reasons::wrongLink;
    QTest::newRow("no token") << QByteArray() << QByteArray(R"({"join":""})") << reasons::wrongLink;
    QTest::newRow("closed question")
        << QByteArray(R"({"join":"tokenOne"})") << QByteArray(R"({"answer":1,"question":6})")
        << reasons::questionClosed;
    QTest::newRow("replayed into the next")
        << QByteArray(R"({"join":"tokenOne"})") << QByteArray(R"({"answer":1,"question":8})")
        << reasons::questionClosed;
    QTest::newRow("answer 5") << QByteArray(R"({"join":"tokenOne"})")
                              << QByteArray(R"({"answer":5,"question":7})") << reasons::answerRange;
    QTest::newRow("malformed") << QByteArray(R"({"join":"tokenOne"})")
                               << QByteArray(R"({"answer":)") << reasons::badMessage;
    QTest::newRow("binary frame") << QByteArray(R"({"join":"tokenOne"})") << QByteArray()
                                  << reasons::binaryFrame;
}

void TestPhoneServer::refusesHostileFrames() {
    // A frame that is no valid answer of a joined phone to the open question is refused and takes
    // no answer.
    QFETCH(QByteArray, join);
    QFETCH(QByteArray, frame);
    Served served;
    served.room.questionOpened({7, 1, QStringLiteral("Реки"), 10, {}, {}});
    TestPhone phone(served.port());
    QVERIFY(phone.connected());
    int before = 0;
    if (!join.isEmpty()) {
        phone.send(join);
        QCOMPARE(phone.message(2)["type"].toString(), QStringLiteral("state"));
        before = 2;
    }
    if (frame.isEmpty())
        phone.sendBinary(QByteArray("\x01\x02", 2));
    else
        phone.send(frame);
    QCOMPARE(phone.message(before + 1)["type"].toString(), QStringLiteral("refused"));
    QTEST(phone.message(before + 1)["reason"].toString(), "reason");
    QCOMPARE(phone.messages().size(), before + 1);
}

void TestPhoneServer::guessedCodesPastTheLimitAreRefused() {
    // After five wrong codes from an address even the right code is refused for a while.
    Served served;
    TestPhone phone(served.port());
    QVERIFY(phone.connected());
    for (int i = 1; i <= 4; ++i) {
        phone.send(R"({"code":"AAAAAA"})");
        QCOMPARE(phone.message(i)["reason"].toString(), reasons::wrongCode);
    }
    phone.send(R"({"code":"AAAAAA"})");
    QCOMPARE(phone.message(5)["reason"].toString(), reasons::tooManyAttempts);
    phone.send(R"({"code":"HJKMNP"})");
    QCOMPARE(phone.message(6)["reason"].toString(), reasons::tooManyAttempts);
    QVERIFY(!served.room.joined(1));
}

void TestPhoneServer::refusesForeignOrigins_data() {
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("another site") << QByteArray("http://evil.example") << QByteArray("/socket");
    QTest::newRow("another port") << QByteArray("http://127.0.0.1:1") << QByteArray("/socket");
    QTest::newRow("no origin") << QByteArray("") << QByteArray("/socket");
    QTest::newRow("another path") << QByteArray() << QByteArray("/other");
}

void TestPhoneServer::refusesForeignOrigins() {
    // A socket whose Origin is not the program's own address, or that is not at /socket, is
    // refused before it opens.
    QFETCH(QByteArray, origin);
    QFETCH(QByteArray, path);
    Served served;
    QSignalSpy joined(&served.room, &PhoneRoom::phoneJoined);
    TestPhone phone(served.port(), {origin, path});
    QVERIFY(!phone.connected());
    QVERIFY(phone.closed());
    QCOMPARE(joined.size(), 0);
    QVERIFY(phone.messages().isEmpty());
}

void TestPhoneServer::closesOversizedFrames() {
    // A frame over the size limit closes the socket as too big.
    Served served;
    TestPhone phone(served.port());
    QVERIFY(phone.connected());
    phone.send("{\"code\":\"" + QByteArray(MaxFrameBytes, 'A') + "\"}");
    QVERIFY(phone.closed());
    QCOMPARE(phone.closeCode(), 1009);
}

void TestPhoneServer::refusesThe65thPhone() {
    // At most 64 sockets wait to join at once; the next is told so and closed, and a waiting one
    // still joins.
    Served served;
    std::vector<std::unique_ptr<TestPhone>> phones;
    for (int i = 0; i < 64; ++i) {
        phones.push_back(std::make_unique<TestPhone>(
            served.port(), from(QStringLiteral("127.0.1.%1").arg(i + 1))));
        QVERIFY(phones.back()->connected());
    }
    TestPhone extra(served.port(), from(QStringLiteral("127.0.2.1")));
    QCOMPARE(extra.message(1)["reason"].toString(), reasons::tooManyPhones);
    QVERIFY(extra.closed());
    phones.back()->join(QStringLiteral("tokenOne"));
    QCOMPARE(phones.back()->message(1)["type"].toString(), QStringLiteral("joined"));
}

void TestPhoneServer::oneLaptopCannotKeepATeamOut() {
    // One address that opens 64 sockets and never joins holds only its share: four teams on four
    // addresses join, a dropped phone comes back, and the laptop's sockets close at the deadline.
    RoomLimits limits;
    limits.joinDeadline = 1s;
    Served served({}, limits);
    const QString laptop = QStringLiteral("127.0.0.66");
    std::vector<std::unique_ptr<TestPhone>> held;
    for (int i = 0; i < 64; ++i)
        held.push_back(std::make_unique<TestPhone>(served.port(), from(laptop)));
    std::vector<std::unique_ptr<TestPhone>> teams;
    for (int team = 1; team <= TeamCount; ++team) {
        teams.push_back(std::make_unique<TestPhone>(
            served.port(), from(QStringLiteral("127.0.0.%1").arg(team + 10))));
        QVERIFY(teams.back()->connected());
        teams.back()->join(keys.token(team));
        QCOMPARE(teams.back()->message(1)["type"].toString(), QStringLiteral("joined"));
    }
    teams[2]->close();
    QVERIFY(teams[2]->closed());
    TestPhone back(served.port(), from(QStringLiteral("127.0.0.13")));
    QVERIFY(back.connected());
    back.join(keys.token(3));
    QCOMPARE(back.message(1)["type"].toString(), QStringLiteral("joined"));
    QVERIFY(
        std::all_of(held.begin(), held.end(), [](const auto& phone) { return phone->closed(); }));
    for (const int team : {1, 2, 4})
        QVERIFY(teams[team - 1]->open());
    QVERIFY(back.open());
}

void TestPhoneServer::reopenedConnectionsCannotKeepPagesFromLoading() {
    // One address that reopens more idle connections than the room holds, as fast as they are
    // closed, holds only its share: every team's page loads from another address meanwhile.
    // Time-outs within the test, long enough for a page's request to arrive while this thread
    // also runs the laptop's reconnects.
    TransportLimits limits;
    limits.requestTimeout = 2s;
    Served served(limits);
    const QString laptop = QStringLiteral("127.0.0.66");
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 300; ++i)
        idle.push_back(connectFrom(served.port(), laptop));
    for (auto& socket : idle)
        QObject::connect(socket.get(), &QAbstractSocket::disconnected, socket.get(),
                         [&socket, port = served.port(), laptop] {
                             socket->bind(QHostAddress(laptop));
                             socket->connectToHost(QHostAddress::LocalHost, port);
                         });
    for (int round = 0; round < 3; ++round)
        for (int team = 1; team <= TeamCount; ++team)
            QCOMPARE(statusOf(served.port(),
                              "GET /t/" + keys.token(team).toUtf8() +
                                  " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
                              QStringLiteral("127.0.0.%1").arg(team + 10)),
                     200);
    for (auto& socket : idle)
        socket->disconnect();
}

void TestPhoneServer::closesSlowAndOversizedRequests_data() {
    QTest::addColumn<QByteArray>("request");
    // Long enough that only the size limit can close the oversized request within the wait.
    QTest::addColumn<std::chrono::milliseconds>("timeout");
    QTest::newRow("headers never end")
        << QByteArray("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n") << std::chrono::milliseconds(200ms);
    QTest::newRow("headers too long") << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'a'))
                                      << std::chrono::milliseconds(10min);
}

void TestPhoneServer::closesSlowAndOversizedRequests() {
    // A request whose headers do not end in time, or grow past the size limit, loses its
    // connection.
    QFETCH(QByteArray, request);
    QFETCH(std::chrono::milliseconds, timeout);
    TransportLimits limits;
    limits.requestTimeout = timeout;
    Served served(limits);
    const auto socket = connectFrom(served.port(), QStringLiteral("127.0.0.1"));
    QVERIFY(socket->waitForConnected(5000));
    socket->write(request);
    QVERIFY(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; },
                            10000));
}

void TestPhoneServer::burstOfSocketsIsJudgedAtOnce() {
    // 200 connections opened at once from many addresses are all taken from the kernel's queue
    // and closed at the request time-out, while a phone already there joins and stays, and a
    // phone arriving after them joins too.
    TransportLimits limits;
    limits.requestTimeout = 300ms;
    Served served(limits);
    TestPhone present(served.port());
    QVERIFY(present.connected());
    std::vector<std::unique_ptr<QTcpSocket>> burst;
    for (int i = 0; i < 200; ++i)
        burst.push_back(connectFrom(served.port(), QStringLiteral("127.0.3.%1").arg(i + 1)));
    present.join(QStringLiteral("tokenOne"));
    QCOMPARE(present.message(1)["type"].toString(), QStringLiteral("joined"));
    QVERIFY(QTest::qWaitFor([&] { return allClosed(burst); }, 20000));
    QVERIFY(present.open());
    TestPhone after(served.port(), from(QStringLiteral("127.0.0.2")));
    QVERIFY(after.connected());
    after.join(QStringLiteral("tokenTwo"));
    QCOMPARE(after.message(1)["type"].toString(), QStringLiteral("joined"));
}

QTEST_GUILESS_MAIN(TestPhoneServer)
#include "tst_phone_server.moc"
