#pragma once

#include "phones/server/Transport.h"
#include "phones/session/PhoneRoom.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>
#include <deque>
#include <memory>
#include <mutex>

namespace phones {

// The network under a PhoneRoom: the page, its files and the team pictures over HTTP, the phones'
// sockets at /socket from the program's own Origins, on the transport's thread. Everything the
// transport reports reaches the room on this object's thread, and the room's messages go back
// through the transport. It writes nothing to disk, and destroying it closes every connection.
class PhoneServer : public QObject, private TransportEvents, private PhoneLink {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 8765;

    // pictures: the teams' pictures as PNG, none for a team without one.
    PhoneServer(PhoneRoom& room, const std::array<QByteArray, TeamCount>& pictures,
                const TransportLimits& limits = {}, QObject* parent = nullptr);
    ~PhoneServer() override;

    // Listens at the address on the port, or on a free one when that port is taken; throws
    // GameFailure when it can listen on neither.
    void listen(const QHostAddress& address = QHostAddress::Any, quint16 port = DefaultPort);
    // The port actually bound (0 before listen).
    quint16 port() const { return port_; }
    // The Origins a socket is accepted from: http://<each address of this machine>:<port>.
    QStringList allowedOrigins() const { return origins_; }

    // Serves the open question's picture at a new address that no one can guess, and returns
    // that address; the last picture's address answers 404 from now on.
    QString servePicture(const QByteArray& bytes, const QByteArray& contentType);
    // No question's picture is served any more.
    void withdrawPicture();

private:
    struct Event {
        enum class Kind { Opened, Text, Binary, Closed };
        Kind kind;
        ConnectionId id;
        std::string data;
    };

    // Called on the transport's thread.
    std::optional<HttpPage> page(const std::string& target) override;
    void opened(ConnectionId id, const std::string& address) override;
    void textMessage(ConnectionId id, std::string text) override;
    void binaryMessage(ConnectionId id) override;
    void closed(ConnectionId id) override;
    void post(Event event);

    // Called on this object's thread.
    Q_INVOKABLE void deliver();
    void send(Connection connection, const QByteArray& message) override;
    void close(Connection connection) override;
    PhoneRoom::Clock now() const;

    PhoneRoom& room_;
    const std::array<QByteArray, TeamCount> pictures_;
    TransportLimits limits_;
    quint16 port_ = 0;
    QStringList origins_;
    QElapsedTimer clock_;
    QTimer expiry_;
    std::mutex mutex_;
    std::deque<Event> events_;
    // The question's picture, read by the transport's thread for every request.
    std::mutex pictureMutex_;
    QString picturePath_;
    HttpPage picture_;
    // Last, so that it is gone, and its thread with it, before anything it calls.
    std::unique_ptr<Transport> transport_;
};

} // namespace phones
