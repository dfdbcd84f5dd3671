#pragma once

#include "phones/protocol/PhoneReply.h"

#include <QAbstractHttpServer>
#include <QStringList>

#include <array>

namespace phones {

class GuardedTcpServer;

// The HTTP side: every GET goes through pageFor, anything else gets 404. WebSocket upgrades
// at /socket from one of the program's own Origins are accepted and handed to Qt HttpServer's
// WebSocket server; any other is refused before the handshake.
class PhoneHttp : public QAbstractHttpServer {
    Q_OBJECT
public:
    PhoneHttp(const std::array<QByteArray, TeamCount>& pictures, QObject* parent);
    void setGuard(GuardedTcpServer* guard) { guard_ = guard; }
    // The Origins an upgrade to the socket is accepted from.
    void setOrigins(const QStringList& origins) { origins_ = origins; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    std::array<QByteArray, TeamCount> pictures_;
    GuardedTcpServer* guard_ = nullptr;
    QStringList origins_;
};

} // namespace phones
