/*
 * Runs the HTTP and WebSocket transport on a real loopback port and drives it with blocking
 * sockets that write raw bytes. Server joins a Transport to a RecordingEvents, which keeps each
 * reported event as a string under a mutex, so a test can wait for one that arrives on another
 * thread. RawClient gathers whatever the server sends in one buffer, and its status and close code
 * are parsed from there. The upgrade must come before any frames, since it cuts the HTTP reply off
 * the buffer and leaves it starting at a frame boundary.
 */
#include "phones/server/Transport.h"

#include <QTcpSocket>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>

using namespace phones;
using namespace std::chrono_literals;

namespace {

// The server is told to accept this origin and the client sends the same one, so its port need not
// be the port really listened on.
const QByteArray Origin = "http://127.0.0.1:1";

// What the transport reported, as a room would have received it; it serves "/" and nothing else.
class RecordingEvents : public TransportEvents {
public:
    // An empty result is what the client sees as a 404.
    std::optional<HttpPage> page(const std::string& target) override {
        if (target != "/")
            return std::nullopt;
        return HttpPage{"<p>page</p>", "text/html; charset=utf-8"};
    }
    // The only event that passes a real id to record; the others pass 0 and so leave the
    // remembered id alone.
    void opened(ConnectionId id, const std::string& address) override {
        record("opened " + address, id);
    }
    void textMessage(ConnectionId, std::string text) override { record("text " + text, 0); }
    void binaryMessage(ConnectionId) override { record("binary", 0); }
    void closed(ConnectionId) override { record("closed", 0); }

    std::vector<std::string> seen() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    // Waits for the first socket to open and returns its id.
    ConnectionId waitOpened() {
        std::unique_lock lock(mutex_);
        // After ten seconds without a socket this gives 0. Each opening overwrites last_, so the
        // id is certain only while a single client connects.
        changed_.wait_for(lock, 10s, [&] { return last_ != 0; });
        return last_;
    }
    // Searches all events so far, so one that came before the call counts too. The string must
    // match whole, the order of events is not checked, and the result is false after ten seconds.
    bool waitFor(const std::string& event) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(
            lock, 10s, [&] { return std::find(seen_.begin(), seen_.end(), event) != seen_.end(); });
    }

private:
    void record(std::string event, ConnectionId id) {
        const std::lock_guard lock(mutex_);
        seen_.push_back(std::move(event));
        if (id)
            last_ = id;
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> seen_;
    ConnectionId last_ = 0;
};

struct Server {
    explicit Server(const TransportLimits& limits = shortLimits()) : transport(limits, events) {
        // Port 0 lets the system choose a free port, so test runs do not collide; clients connect
        // to the port that listen returns.
        port = transport.listen("127.0.0.1", 0);
        // The origins are set before the start, so no upgrade can be judged without them.
        transport.setOrigins({Origin.toStdString()});
        transport.start();
    }
    static TransportLimits shortLimits() {
        TransportLimits limits;
        // Short enough for an unfinished request to be dropped well within the five seconds that
        // closedByServer waits.
        limits.requestTimeout = 500ms;
        limits.maxConnectionsPerAddress = 4;
        return limits;
    }

    // Declared before the transport because it must outlive it: members are destroyed in reverse
    // order, and the transport can still report closings while it stops.
    RecordingEvents events;
    Transport transport;
    unsigned short port = 0;
};

// A client that speaks raw bytes, so that it can send what no browser would.
struct RawClient {
    explicit RawClient(unsigned short port, const QString& from = QStringLiteral("127.0.0.1")) {
        // Binding to another 127.x.x.x address makes the server see a different peer, so one
        // machine can stand for several devices.
        socket.bind(QHostAddress(from));
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(5000);
    }
    void send(const QByteArray& bytes) {
        socket.write(bytes);
        // The tests run no event loop, so the blocking wait calls are what moves bytes through the
        // socket.
        socket.waitForBytesWritten(5000);
    }
    // Everything the server sends until it closes the connection or stays silent for a while.
    QByteArray readAll(int quietMs = 2000) {
        // The quiet time starts afresh with each arrival. The result is the whole buffer,
        // including what earlier calls received, unless the caller clears it.
        while (socket.state() == QAbstractSocket::ConnectedState &&
               socket.waitForReadyRead(quietMs))
            received += socket.readAll();
        received += socket.readAll();
        return received;
    }
    bool closedByServer(int withinMs = 5000) {
        // The deadline bounds the whole wait, while the 50 ms slices let the state be checked
        // often. Data met on the way is kept, so the status and close code can be read afterwards.
        QDeadlineTimer deadline(withinMs);
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired())
            if (socket.waitForReadyRead(50))
                received += socket.readAll();
        return socket.state() != QAbstractSocket::ConnectedState;
    }
    int status() const {
        const QList<QByteArray> parts = received.left(received.indexOf("\r\n")).split(' ');
        // "HTTP/1.1 404 Not Found" gives 404; a connection closed without a reply gives 0.
        return received.startsWith("HTTP/") && parts.size() > 1 ? parts[1].toInt() : 0;
    }
    // Opens a socket at path with the Origin header (none when empty); returns the status.
    int upgrade(const QByteArray& origin = Origin, const QByteArray& path = "/socket") {
        QByteArray request = "GET " + path +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                             "Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
        if (!origin.isEmpty())
            request += "Origin: " + origin + "\r\n";
        socket.write(request + "\r\n");
        while (!received.contains("\r\n\r\n") && socket.waitForReadyRead(5000))
            received += socket.readAll();
        // Taken before the header is cut off, as status() reads the first line of the buffer.
        // Frames that came along with the reply stay in place.
        const int code = status();
        received.remove(0, received.indexOf("\r\n\r\n") + 4);
        return code;
    }
    // The code of the close frame among what the server sent; 0 without one.
    int closeCode() const {
        // Server frames carry no mask, so a short one is two header bytes and its payload: 81 03
        // "one" moves the position from 0 to 5. Extended lengths are not read, so each frame
        // before the close must hold at most 125 bytes.
        qsizetype at = 0;
        while (at + 2 <= received.size()) {
            const int opcode = received[at] & 0x0f;
            const int length = received[at + 1] & 0x7f;
            // The code is big-endian: 03 F0 is 3 * 256 + 240 = 1008. The casts keep a byte such as
            // F0 from turning negative where char is signed, which would spoil the result.
            if (opcode == 8 && length >= 2 && at + 4 <= received.size())
                return (static_cast<unsigned char>(received[at + 2]) << 8) |
                       static_cast<unsigned char>(received[at + 3]);
            at += 2 + length;
        }
        return 0;
    }

    QTcpSocket socket;
    QByteArray received;
};

// The values are the WebSocket opcodes; a continuation frame carries on the message begun by an
// earlier frame that was not final.
enum : int { Text = 1, Binary = 2, Continuation = 0, Ping = 9 };

// One client frame; clients must mask theirs, so a test may leave the mask off.
QByteArray frame(int opcode, const QByteArray& payload, bool final = true, bool masked = true) {
    QByteArray bytes;
    bytes += char((final ? 0x80 : 0) | opcode);
    const char mask = masked ? char(0x80) : char(0);
    if (payload.size() < 126) {
        bytes += char(mask | payload.size());
    } else {
        bytes += char(mask | 126);
        // Longer payloads put 126 in the length field and the real length in two big-endian bytes:
        // 257 becomes 01 01. This form reaches 65535 bytes.
        bytes += char(payload.size() >> 8);
        bytes += char(payload.size() & 0xff);
    }
    const QByteArray key = "\x12\x34\x56\x78";
    if (masked)
        bytes += key;
    // Masking XORs each byte with the key byte at its position modulo 4, and the receiver undoes
    // it the same way.
    for (qsizetype i = 0; i < payload.size(); ++i)
        bytes += masked ? char(payload[i] ^ key[i % 4]) : payload[i];
    return bytes;
}

} // namespace

// Each test, and each row of a table, starts its own server, so connection counts and recorded
// events never carry over.
class TestPhoneTransport : public QObject {
    Q_OBJECT
private slots:
    void answersRequests_data();
    void answersRequests();
    void upgradesOnlyTheProgramsOwnSocket_data();
    void upgradesOnlyTheProgramsOwnSocket();
    void judgesFrames_data();
    void judgesFrames();
    void capsConnectionsPerAddress();
    void sendsAndClosesWhenTold();
    void closesEverySocketAsGoingAway();
};

void TestPhoneTransport::answersRequests_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("body");
    QTest::addColumn<bool>("closes");
    const QByteArray host = "Host: 127.0.0.1\r\n";
    QTest::newRow("page") << "GET / HTTP/1.1\r\n" + host + "\r\n" << 200 << true << false;
    QTest::newRow("missing") << "GET /x HTTP/1.1\r\n" + host + "\r\n" << 404 << false << false;
    QTest::newRow("head") << "HEAD / HTTP/1.1\r\n" + host + "\r\n" << 200 << false << false;
    QTest::newRow("post") << "POST / HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n"
                          << 404 << false << false;
    QTest::newRow("connection close") << "GET / HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n"
                                      << 200 << true << true;
    // HTTP/1.0 closes after the reply unless asked otherwise, and it needs no Host header.
    QTest::newRow("http 1.0") << QByteArray("GET / HTTP/1.0\r\n\r\n") << 200 << true << true;
    // On a connection left open, the five unread bytes would stand where the next request should
    // begin.
    QTest::newRow("body on get") << "GET / HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nhello"
                                 << 400 << false << true;
    // Both framings end at the same place here, as "0\r\n\r\n" is also five bytes long, so it is
    // the pairing itself that is refused.
    QTest::newRow("length and chunked")
        << "GET / HTTP/1.1\r\n" + host +
               "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"
        << 400 << false << true;
    QTest::newRow("header too long")
        << "GET / HTTP/1.1\r\n" + host + "X: " + QByteArray(9000, 'a') + "\r\n\r\n"
        << 431 << false << true;
    // The blank line never comes, so the request timeout ends the connection with no reply, hence
    // status 0.
    QTest::newRow("headers never end") << "GET / HTTP/1.1\r\n" + host << 0 << false << true;
    QTest::newRow("not http") << QByteArray("\x16\x03\x01\x02\x00\x01\r\n\r\n") << 400 << false
                              << true;
}

void TestPhoneTransport::answersRequests() {
    // GET and HEAD are answered from the pages, anything else is refused; a malformed, oversized
    // or unfinished request loses its connection, and a request asking to close is closed after
    // its reply.
    QFETCH(QByteArray, request);
    QFETCH(bool, body);
    QFETCH(bool, closes);
    Server server;
    RawClient client(server.port);
    client.socket.write(request);
    // A row that stays open is read until 300 ms of silence, less than the 500 ms request timeout,
    // so the connection is still there for the second request.
    if (closes)
        QVERIFY(client.closedByServer());
    else
        client.readAll(300);
    QTEST(client.status(), "status");
    QCOMPARE(client.received.endsWith("<p>page</p>"), body);
    if (!closes) {
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
        // Cleared so that the status below comes from the second reply, which proves that the
        // connection is still served.
        client.received.clear();
        client.socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        client.readAll(300);
        QCOMPARE(client.status(), 200);
    }
}

void TestPhoneTransport::upgradesOnlyTheProgramsOwnSocket_data() {
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("own socket") << Origin << QByteArray("/socket") << 101;
    QTest::newRow("with a query") << Origin << QByteArray("/socket?x=1") << 101;
    QTest::newRow("another site") << QByteArray("http://evil.example") << QByteArray("/socket")
                                  << 403;
    // The address matches and only the port differs, so the port must be part of the comparison.
    QTest::newRow("another port") << QByteArray("http://127.0.0.1:2") << QByteArray("/socket")
                                  << 403;
    QTest::newRow("no origin") << QByteArray() << QByteArray("/socket") << 403;
    QTest::newRow("another path") << Origin << QByteArray("/other") << 403;
}

void TestPhoneTransport::upgradesOnlyTheProgramsOwnSocket() {
    // A socket opens only at /socket and only from one of the program's own Origins.
    QFETCH(QByteArray, origin);
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    Server server;
    RawClient client(server.port);
    QCOMPARE(client.upgrade(origin, path), status);
    if (status == 101)
        QVERIFY(server.events.waitFor("opened 127.0.0.1"));
    else
        QVERIFY(client.closedByServer());
}

void TestPhoneTransport::judgesFrames_data() {
    QTest::addColumn<QByteArray>("frames");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("closeCode");
    const QByteArray split = "\xd0\xaf"; // "Я", two bytes in UTF-8
    QTest::newRow("text") << frame(Text, "hello") << "text hello" << 0;
    QTest::newRow("binary") << frame(Binary, "\x01\x02") << "binary" << 0;
    // The first fragment ends in the middle of a character and is not valid UTF-8 by itself, so
    // validity can only be judged across fragments.
    QTest::newRow("character split across fragments")
        << frame(Text, "a" + split.left(1), false) + frame(Continuation, split.mid(1))
        << "text a" + QString::fromUtf8(split) << 0;
    QTest::newRow("over the limit") << frame(Text, QByteArray(257, 'a')) << "closed" << 1009;
    // C3 announces a two-byte character, but 28 is not a continuation byte.
    QTest::newRow("invalid utf-8") << frame(Text, "\xc3\x28") << "closed" << 1007;
    QTest::newRow("unmasked") << frame(Text, "hello", true, false) << "closed" << 1002;
    QByteArray pings;
    for (int i = 0; i < 40; ++i)
        pings += frame(Ping, "p");
    QTest::newRow("ping flood") << pings << "closed" << 1008;
}

void TestPhoneTransport::judgesFrames() {
    // Text messages up to the limit reach the room whole, binary ones as such; a frame that breaks
    // the protocol or the limits closes the socket with the code that says why.
    QFETCH(QByteArray, frames);
    QFETCH(QString, event);
    QFETCH(int, closeCode);
    Server server;
    RawClient client(server.port);
    QCOMPARE(client.upgrade(), 101);
    client.send(frames);
    // A code of 0 marks a row whose socket stays open, so only the event is checked.
    if (closeCode) {
        QVERIFY(client.closedByServer());
        QCOMPARE(client.closeCode(), closeCode);
    }
    QVERIFY(server.events.waitFor(event.toStdString()));
}

void TestPhoneTransport::capsConnectionsPerAddress() {
    // One address holds at most its share of connections, idle or not; past it a connection is
    // closed unheard, and another address is served all the same.
    Server server;
    // Held by pointer because a QTcpSocket can be neither copied nor moved, which a growing vector
    // would need.
    std::vector<std::unique_ptr<RawClient>> laptop;
    for (int i = 0; i < 4; ++i)
        laptop.push_back(std::make_unique<RawClient>(server.port, QStringLiteral("127.0.0.5")));
    RawClient fifth(server.port, QStringLiteral("127.0.0.5"));
    QVERIFY(fifth.closedByServer());
    // It is dropped without any HTTP reply, not even an error status.
    QCOMPARE(fifth.status(), 0);
    RawClient phone(server.port, QStringLiteral("127.0.0.6"));
    QCOMPARE(phone.upgrade(), 101);
    QVERIFY(server.events.waitFor("opened 127.0.0.6"));
    // These four never sent a request, so the timeout closes them; that must also give their
    // places back, or the next connection from this address would be refused.
    for (const auto& idle : laptop)
        QVERIFY(idle->closedByServer());
    RawClient again(server.port, QStringLiteral("127.0.0.5"));
    again.socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    again.readAll(300);
    QCOMPARE(again.status(), 200);
}

void TestPhoneTransport::sendsAndClosesWhenTold() {
    // What the program sends arrives in order, and a close is sent after it as a breach (1008).
    Server server;
    RawClient client(server.port);
    QCOMPARE(client.upgrade(), 101);
    // The 101 reply can reach the client before the opening is recorded, so the id has to be
    // waited for.
    const ConnectionId id = server.events.waitOpened();
    server.transport.send(id, "one");
    server.transport.send(id, "two");
    server.transport.close(id);
    server.transport.send(id, "after");
    QVERIFY(client.closedByServer());
    // 81 is a final text frame, 03 its length and 88 a final close frame, which must follow the
    // second message directly.
    QVERIFY(client.received.startsWith("\x81\x03one\x81\x03two\x88"));
    QCOMPARE(client.closeCode(), 1008);
    QVERIFY(!client.received.contains("after"));
    QVERIFY(server.events.waitFor("closed"));
}

void TestPhoneTransport::closesEverySocketAsGoingAway() {
    // When the program stops, every phone is told it goes away (1001) and the thread ends.
    auto server = std::make_unique<Server>();
    RawClient first(server->port);
    RawClient second(server->port, QStringLiteral("127.0.0.2"));
    QCOMPARE(first.upgrade(), 101);
    QCOMPARE(second.upgrade(), 101);
    QVERIFY(server->events.waitFor("opened 127.0.0.2"));
    server.reset();
    QVERIFY(first.closedByServer());
    QVERIFY(second.closedByServer());
    QCOMPARE(first.closeCode(), 1001);
    QCOMPARE(second.closeCode(), 1001);
}

// The sockets need a core application object, but nothing here needs a display.
QTEST_GUILESS_MAIN(TestPhoneTransport)
#include "tst_phone_transport.moc"
