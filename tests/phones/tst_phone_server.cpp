#include "phones/protocol/PhoneReply.h"
#include "phones/server/PhoneServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <algorithm>
#include <memory>

using namespace phones;
using namespace std::chrono_literals;

namespace {

const TeamKeys keys({"tokenOne", "tokenTwo", "tokenThree", "tokenFour"},
                    {"HJKMNP", "ACDEF3", "RTUVWX", "Y34799"});
const std::array<TeamLook, TeamCount> looks{
    {{"#ff0000", "png1"}, {"#0000ff", "png2"}, {"#800080", "png3"}, {"#008000", "png4"}}};

// A phone on loopback: a real WebSocket that keeps every message it is sent.
struct Phone {
    explicit Phone(quint16 port, const QString& origin = {}, const QString& path = "/socket")
        : socket(origin.isNull() ? QStringLiteral("http://127.0.0.1:%1").arg(port) : origin) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            messages << QJsonDocument::fromJson(text.toUtf8()).object();
        });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
    }
    bool connected() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; });
    }
    bool closed() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    }
    void send(const QByteArray& json) { socket.sendTextMessage(QString::fromUtf8(json)); }
    // Waits for the message number n (from 1) and returns it.
    QJsonObject message(int n) {
        if (!QTest::qWaitFor([&] { return messages.size() >= n; }))
            return {};
        return messages[n - 1];
    }
    QString lastType() {
        return messages.isEmpty() ? QString() : messages.back()["type"].toString();
    }

    QWebSocket socket;
    QList<QJsonObject> messages;
};

std::unique_ptr<PhoneServer> startServer(const PhoneLimits& limits = {}) {
    auto server = std::make_unique<PhoneServer>(keys, looks, limits);
    server->listen(QHostAddress::LocalHost, 0);
    return server;
}

// The status line's code of a raw request, or 0 when the server closes without one. The server
// runs on this thread, so the test waits with the event loop running, never blocking.
int statusOf(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write(request);
    QByteArray reply;
    QObject::connect(&socket, &QIODevice::readyRead, [&] { reply += socket.readAll(); });
    if (!QTest::qWaitFor([&] {
            return reply.contains("\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
        }))
        return -1;
    const QList<QByteArray> parts = reply.split(' ');
    return parts.size() > 1 ? parts[1].toInt() : 0;
}

} // namespace

class TestPhoneServer : public QObject {
    Q_OBJECT
private slots:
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
    void closesSlowAndOversizedRequests_data();
    void closesSlowAndOversizedRequests();
    void idleSocketsGoAndPhonesStillJoin();
    void burstOfSocketsIsJudgedAtOnce();
};

void TestPhoneServer::servesOnlyThePageAndPictures_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("page") << QByteArray("/") << 200;
    QTest::newRow("team page") << QByteArray("/t/tokenOne") << 200;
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
    const auto server = startServer();
    QTEST(statusOf(server->port(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"),
          "status");
}

void TestPhoneServer::joinsByTokenOrCodeAndAnswers() {
    // A phone joins by token or code, sees the open question, and may change its answer until
    // accepted.
    const auto server = startServer();
    QSignalSpy joined(server.get(), &PhoneServer::phoneJoined);
    QSignalSpy offered(server.get(), &PhoneServer::answerOffered);
    Phone first(server->port());
    Phone second(server->port());
    QVERIFY(first.connected() && second.connected());
    first.send(R"({"join":"tokenThree"})");
    second.send(R"({"code":"acd ef3"})");
    QCOMPARE(first.message(1)["team"].toInt(), 3);
    QCOMPARE(first.message(1)["color"].toString(), QStringLiteral("#800080"));
    QCOMPARE(second.message(1)["team"].toInt(), 2);
    QVERIFY(first.message(2)["question"].isNull());
    QCOMPARE(joined.size(), 2);

    server->questionOpened(7, 12, QStringLiteral("Реки"), 30);
    QCOMPARE(first.message(3)["question"].toObject()["topic"].toString(), QStringLiteral("Реки"));
    first.send(R"({"answer":2,"question":7})");
    QVERIFY(offered.wait());
    QCOMPARE(offered.takeFirst(), (QList<QVariant>{3, 2, 7}));
    server->offerTaken(3, 2, 7);
    QCOMPARE(first.message(4)["chosen"].toInt(), 2);
    first.send(R"({"answer":4,"question":7})");
    QVERIFY(offered.wait());
    QCOMPARE(offered.takeFirst(), (QList<QVariant>{3, 4, 7}));
    server->offerTaken(3, 4, 7);
    QCOMPARE(first.message(5)["chosen"].toInt(), 4);

    server->answersAccepted(7, {1, 3, 4, 2}, 4, {0, 0, 30, 0});
    QCOMPARE(first.message(6)["accepted"].toBool(), true);
    QCOMPARE(first.message(7)["right"].toBool(), true);
    QCOMPARE(first.message(7)["moves"].toInt(), 30);
    first.send(R"({"answer":1,"question":7})");
    QCOMPARE(first.message(8)["reason"].toString(), reasons::alreadyAccepted);
    QCOMPARE(offered.size(), 0);
}

void TestPhoneServer::secondPhoneTakesTheTeamOver() {
    // A second phone with the team's token takes the team over; the first is told and closed.
    const auto server = startServer();
    QSignalSpy left(server.get(), &PhoneServer::phoneLeft);
    Phone first(server->port());
    QVERIFY(first.connected());
    first.send(R"({"join":"tokenOne"})");
    QCOMPARE(first.message(1)["type"].toString(), QStringLiteral("joined"));
    Phone second(server->port());
    QVERIFY(second.connected());
    second.send(R"({"join":"tokenOne"})");
    QCOMPARE(second.message(1)["team"].toInt(), 1);
    QCOMPARE(first.message(3)["type"].toString(), QStringLiteral("replaced"));
    QVERIFY(first.closed());
    QVERIFY(server->joined(1));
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
    // A frame that is no valid answer of a joined phone to the open question is refused and offers
    // nothing.
    QFETCH(QByteArray, join);
    QFETCH(QByteArray, frame);
    const auto server = startServer();
    server->questionOpened(7, 1, QStringLiteral("Реки"), 10);
    QSignalSpy offered(server.get(), &PhoneServer::answerOffered);
    Phone phone(server->port());
    QVERIFY(phone.connected());
    int before = 0;
    if (!join.isEmpty()) {
        phone.send(join);
        QCOMPARE(phone.message(2)["type"].toString(), QStringLiteral("state"));
        before = 2;
    }
    if (frame.isEmpty())
        phone.socket.sendBinaryMessage(QByteArray("\x01\x02", 2));
    else
        phone.send(frame);
    QCOMPARE(phone.message(before + 1)["type"].toString(), QStringLiteral("refused"));
    QTEST(phone.message(before + 1)["reason"].toString(), "reason");
    QCOMPARE(offered.size(), 0);
}

void TestPhoneServer::guessedCodesPastTheLimitAreRefused() {
    // After five wrong codes from an address even the right code is refused for a while.
    const auto server = startServer();
    Phone phone(server->port());
    QVERIFY(phone.connected());
    for (int i = 1; i <= 4; ++i) {
        phone.send(R"({"code":"AAAAAA"})");
        QCOMPARE(phone.message(i)["reason"].toString(), reasons::wrongCode);
    }
    phone.send(R"({"code":"AAAAAA"})");
    QCOMPARE(phone.message(5)["reason"].toString(), reasons::tooManyAttempts);
    phone.send(R"({"code":"HJKMNP"})");
    QCOMPARE(phone.message(6)["reason"].toString(), reasons::tooManyAttempts);
    QVERIFY(!server->joined(1));
}

void TestPhoneServer::refusesForeignOrigins_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("path");
    QTest::newRow("another site") << "http://evil.example"
                                  << "/socket";
    QTest::newRow("another port") << "http://127.0.0.1:1"
                                  << "/socket";
    QTest::newRow("no origin") << ""
                               << "/socket";
    QTest::newRow("another path") << QString() << "/other";
}

void TestPhoneServer::refusesForeignOrigins() {
    // A socket whose Origin is not the program's own address, or that is not at /socket, is closed
    // unheard.
    QFETCH(QString, origin);
    QFETCH(QString, path);
    const auto server = startServer();
    QSignalSpy joined(server.get(), &PhoneServer::phoneJoined);
    Phone phone(server->port(), origin, path);
    phone.send(R"({"join":"tokenOne"})");
    QVERIFY(phone.closed());
    QCOMPARE(joined.size(), 0);
    QVERIFY(phone.messages.isEmpty());
}

void TestPhoneServer::closesOversizedFrames() {
    // A frame over the size limit closes the socket.
    const auto server = startServer();
    Phone phone(server->port());
    QVERIFY(phone.connected());
    phone.send("{\"code\":\"" + QByteArray(MaxFrameBytes, 'A') + "\"}");
    QVERIFY(phone.closed());
}

void TestPhoneServer::refusesThe65thPhone() {
    // At most 64 sockets are open at once; the next is told so and closed.
    const auto server = startServer();
    std::vector<std::unique_ptr<Phone>> phones;
    for (int i = 0; i < 64; ++i) {
        phones.push_back(std::make_unique<Phone>(server->port()));
        QVERIFY(phones.back()->connected());
    }
    Phone extra(server->port());
    QCOMPARE(extra.message(1)["reason"].toString(), reasons::tooManyPhones);
    QVERIFY(extra.closed());
    phones.back()->send(R"({"join":"tokenOne"})");
    QCOMPARE(phones.back()->message(1)["type"].toString(), QStringLiteral("joined"));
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
    PhoneLimits limits;
    limits.requestTimeout = timeout;
    const auto server = startServer(limits);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server->port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(request);
    QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                            10000));
}

void TestPhoneServer::idleSocketsGoAndPhonesStillJoin() {
    // 200 sockets that never send a request are refused past the connection limit or closed at
    // the request time-out, and a phone joins as usual while they stay open.
    PhoneLimits limits;
    limits.requestTimeout = 300ms;
    const auto server = startServer(limits);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // A few at a time, as a room's devices arrive; burstOfSocketsIsJudgedAtOnce opens them all
    // at once.
    for (int batch = 0; batch < 10; ++batch) {
        for (int i = 0; i < 20; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, server->port());
        }
        QTest::qWait(200);
    }
    Phone phone(server->port());
    QVERIFY(phone.connected());
    phone.send(R"({"join":"tokenTwo"})");
    QCOMPARE(phone.message(1)["type"].toString(), QStringLiteral("joined"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return std::all_of(idle.begin(), idle.end(), [](const auto& socket) {
                return socket->state() == QAbstractSocket::UnconnectedState;
            });
        },
        20000));
    QCOMPARE(phone.socket.state(), QAbstractSocket::ConnectedState);
}

void TestPhoneServer::burstOfSocketsIsJudgedAtOnce() {
    // 200 sockets opened at once are all taken from the kernel's queue and refused past the
    // connection limit or closed at the request time-out, while a phone already there joins and
    // stays, and a phone arriving after them joins too.
    PhoneLimits limits;
    limits.requestTimeout = 300ms;
    const auto server = startServer(limits);
    Phone present(server->port());
    QVERIFY(present.connected());
    std::vector<std::unique_ptr<QTcpSocket>> burst;
    for (int i = 0; i < 200; ++i) {
        burst.push_back(std::make_unique<QTcpSocket>());
        burst.back()->connectToHost(QHostAddress::LocalHost, server->port());
    }
    present.send(R"({"join":"tokenOne"})");
    QCOMPARE(present.message(1)["type"].toString(), QStringLiteral("joined"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return std::all_of(burst.begin(), burst.end(), [](const auto& socket) {
                return socket->state() == QAbstractSocket::UnconnectedState;
            });
        },
        20000));
    QCOMPARE(present.socket.state(), QAbstractSocket::ConnectedState);
    Phone after(server->port());
    QVERIFY(after.connected());
    after.send(R"({"join":"tokenTwo"})");
    QCOMPARE(after.message(1)["type"].toString(), QStringLiteral("joined"));
}

QTEST_GUILESS_MAIN(TestPhoneServer)
#include "tst_phone_server.moc"
