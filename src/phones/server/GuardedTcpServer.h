#pragma once

#include <QHostAddress>
#include <QSet>
#include <QTcpServer>

#include <chrono>

class QTcpSocket;

namespace phones {

// The TCP listener under the HTTP server. Qt HttpServer sets no limit of its own on a request's
// size or on how long its headers may take, so this counts, without parsing: it refuses
// connections past a number, closes one whose unanswered request grows past a size, and closes
// one that has not completed a request within a time-out (a slow-header client holding a
// connection open). A connection that became a WebSocket is the server's to watch.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    struct Limits {
        int maxConnections = 0;
        qint64 maxRequestBytes = 0;
        std::chrono::milliseconds requestTimeout{0};
    };

    GuardedTcpServer(const Limits& limits, QObject* parent);

    // The HTTP server answered a request on this connection: its time-out starts again.
    void requestServed(QTcpSocket* socket);
    // The connection from this peer became a WebSocket: no time-out or size applies any more.
    // (The WebSocket does not hand out its TCP socket, so the peer names the connection.)
    void upgraded(const QHostAddress& peer, quint16 peerPort);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Limits limits_;
    QSet<QTcpSocket*> open_;
};

} // namespace phones
