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

    // Connections the kernel holds completed for the program to accept. Qt's default of 50 is
    // less than a room's burst: past it the kernel drops the handshakes it cannot queue, and
    // those clients try again only after 1, 3, 7, 15 s and longer, so a burst of sockets held
    // the program's listener for over 20 s before the surplus was even seen. 512 holds a burst
    // of 200 sockets (every pupil's page opening at once) and the four phones with room to
    // spare, so every connection reaches the program at once and is judged there: taken,
    // refused past maxConnections, or closed at its time-out. Only connections that arrive take
    // room in the queue, and Linux caps it at net.core.somaxconn (4096 by default).
    static constexpr int ListenBacklog = 512;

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
