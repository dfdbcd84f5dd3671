#pragma once

#include "support/SocketClient.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// A phone on loopback for the tests: a real WebSocket from the page's own origin, at an address
// of the test's choosing, that keeps every message it is sent as JSON. Every wait runs the test's
// event loop, so that a server on the test's thread goes on serving.
class TestPhone {
public:
    struct Options {
        // The Origin header; the page's own origin when null, none when empty.
        QByteArray origin;
        QByteArray path = "/socket";
        // Every 127.x.y.z is loopback: a test can be many addresses.
        QString from = QStringLiteral("127.0.0.1");
    };

    explicit TestPhone(quint16 port) : TestPhone(port, Options{}) {}
    TestPhone(quint16 port, const Options& options);

    // Wait for the socket to open, or to be closed.
    bool connected() const;
    bool closed() const;
    bool open() const;

    void send(const QByteArray& json);
    void sendBinary(const QByteArray& bytes);
    void join(const QString& token);
    void answer(int answer, int serial);
    void close();

    // Every message so far.
    QList<QJsonObject> messages() const;
    // Waits for the message number n (from 1) and returns it; empty when none comes.
    QJsonObject message(int n) const;
    // The next message of this type after those read so far (empty when none comes); the ones
    // before it count as read.
    QJsonObject next(const QString& type);
    // The code of the server's close frame, 0 without one.
    int closeCode() const { return client_.closeCode(); }

private:
    testsupport::SocketClient client_;
    int read_ = 0;
};

// A raw HTTP request's reply, as it came over the wire.
struct HttpReply {
    // The status line's code; 0 when the server closed without one, -1 when it did neither in
    // time.
    int status = 0;
    QByteArray body;
};

// Sends request as it stands from an address of loopback's and reads the reply until the server
// has sent its whole body or closes. The event loop runs meanwhile.
HttpReply httpRequest(quint16 port, const QByteArray& request,
                      const QString& from = QStringLiteral("127.0.0.1"));
// A plain GET of path.
HttpReply httpGet(quint16 port, const QByteArray& path);
