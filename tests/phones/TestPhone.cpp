/*
 * Acts as a phone over a WebSocket client, and as a bare HTTP client over a TCP socket. Waits go
 * through QTest::qWaitFor, which gives up after a timeout, so a missing message shows as an empty
 * result instead of a hang. Only next() moves the read_ position; messages() and message() look at
 * the whole history and leave it alone.
 */
#include "phones/TestPhone.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>

namespace {

testsupport::SocketOptions socketOptions(quint16 port, const TestPhone::Options& options) {
    testsupport::SocketOptions socket;
    socket.port = port;
    socket.target = options.path.toStdString();
    // Tests isNull, not isEmpty, so that an empty but non-null origin is passed on as empty
    // instead of being replaced by the default.
    socket.origin = options.origin.isNull()
                        ? QStringLiteral("http://127.0.0.1:%1").arg(port).toStdString()
                        : options.origin.toStdString();
    socket.localAddress = options.from.toStdString();
    return socket;
}

// Text that is not a JSON object gives an empty object, the same as a message that never came.
QJsonObject parsed(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

} // namespace

TestPhone::TestPhone(quint16 port, const Options& options)
    : client_(socketOptions(port, options)) {}

// Waits only until the attempt is decided, so a refused connection returns false without using up
// the timeout.
bool TestPhone::connected() const {
    return QTest::qWaitFor(
               [&] { return client_.state() != testsupport::SocketClient::State::Connecting; }) &&
           open();
}

bool TestPhone::closed() const {
    return QTest::qWaitFor(
        [&] { return client_.state() == testsupport::SocketClient::State::Closed; });
}

bool TestPhone::open() const {
    return client_.state() == testsupport::SocketClient::State::Open;
}

void TestPhone::send(const QByteArray& json) {
    client_.sendText(json.toStdString());
}

void TestPhone::sendBinary(const QByteArray& bytes) {
    client_.sendBinary(bytes.toStdString());
}

// The token goes in unescaped, so it must hold no quotes or backslashes.
void TestPhone::join(const QString& token) {
    send(QStringLiteral(R"({"join":"%1"})").arg(token).toUtf8());
}

void TestPhone::answer(int answer, int serial) {
    send(QStringLiteral(R"({"answer":%1,"question":%2})").arg(answer).arg(serial).toUtf8());
}

void TestPhone::close() {
    client_.close();
}

QList<QJsonObject> TestPhone::messages() const {
    QList<QJsonObject> all;
    for (const std::string& text : client_.messages())
        all << parsed(text);
    return all;
}

QJsonObject TestPhone::message(int n) const {
    // For n = 2 this waits for two messages, then skips one and takes the first of the rest.
    if (!QTest::qWaitFor([&] { return client_.messageCount() >= std::size_t(n); }))
        return {};
    return parsed(client_.messagesAfter(n - 1).front());
}

// With "joined" and "state" unread, next("state") reads both, and a later next("joined") waits for
// a new one. Messages passed over stay read even when the wait fails.
QJsonObject TestPhone::next(const QString& type) {
    QJsonObject found;
    const bool came = QTest::qWaitFor([&] {
        for (const std::string& text : client_.messagesAfter(read_)) {
            ++read_;
            const QJsonObject message = parsed(text);
            if (message["type"].toString() == type) {
                found = message;
                return true;
            }
        }
        return false;
    });
    return came ? found : QJsonObject();
}

HttpReply httpRequest(quint16 port, const QByteArray& request, const QString& from) {
    QTcpSocket socket;
    // Binding before connecting sets the address the server sees as the sender.
    socket.bind(QHostAddress(from));
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write(request);
    QByteArray reply;
    QObject::connect(&socket, &QIODevice::readyRead, [&] { reply += socket.readAll(); });
    // With the blank line at 100 and a Content-Length of 20, the reply is complete at 124 bytes.
    // Without that header only the closing of the connection ends the wait.
    const auto complete = [&] {
        const qsizetype end = reply.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray header = reply.left(end).toLower();
        const qsizetype length = header.indexOf("content-length:");
        return length >= 0 &&
               reply.size() - end - 4 >=
                   header.mid(length + 15).split('\r').first().trimmed().toLongLong();
    };
    HttpReply parsed;
    if (!QTest::qWaitFor(
            [&] { return complete() || socket.state() == QAbstractSocket::UnconnectedState; })) {
        parsed.status = -1;
        return parsed;
    }
    const QList<QByteArray> status = reply.left(reply.indexOf("\r\n")).split(' ');
    // "HTTP/1.1 404 Not Found" splits at its spaces, leaving 404 as the second part.
    if (reply.startsWith("HTTP/") && status.size() > 1)
        parsed.status = status[1].toInt();
    if (const qsizetype end = reply.indexOf("\r\n\r\n"); end >= 0)
        parsed.body = reply.mid(end + 4);
    return parsed;
}

HttpReply httpGet(quint16 port, const QByteArray& path) {
    return httpRequest(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}
