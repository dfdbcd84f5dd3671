#include "phones/server/GuardedTcpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace phones {
namespace {

const char* const timerName = "requestTimeout";

QTimer* timerOf(QTcpSocket* socket) {
    return socket->findChild<QTimer*>(QLatin1String(timerName), Qt::FindDirectChildrenOnly);
}

} // namespace

GuardedTcpServer::GuardedTcpServer(const Limits& limits, QObject* parent)
    : QTcpServer(parent), limits_(limits) {
    setListenBacklogSize(ListenBacklog);
}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (open_.size() >= limits_.maxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    open_.insert(socket);
    // The WebSocket server disconnects every signal of a socket it takes over, so the count
    // follows a child of the socket instead of the socket's own signal.
    auto* lifetime = new QObject(socket);
    connect(lifetime, &QObject::destroyed, this, [this, socket] { open_.remove(socket); });
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);

    auto* timer = new QTimer(socket);
    timer->setObjectName(QLatin1String(timerName));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); });
    timer->start(limits_.requestTimeout);

    // Connected before the HTTP server's own slot, so it sees the bytes before they are parsed.
    // A request the HTTP server has not answered yet stays in the socket's buffer.
    connect(socket, &QIODevice::readyRead, socket, [socket, max = limits_.maxRequestBytes] {
        if (socket->bytesAvailable() > max)
            socket->abort();
    });
    addPendingConnection(socket);
}

void GuardedTcpServer::requestServed(QTcpSocket* socket) {
    if (QTimer* timer = timerOf(socket))
        timer->start();
}

void GuardedTcpServer::upgraded(const QHostAddress& peer, quint16 peerPort) {
    for (QTcpSocket* socket : std::as_const(open_))
        if (socket->peerPort() == peerPort && socket->peerAddress() == peer)
            delete timerOf(socket);
}

} // namespace phones
