#pragma once

#include "phones/protocol/PhoneMessage.h"
#include "phones/protocol/PhoneReply.h"
#include "phones/session/CodeAttempts.h"
#include "phones/session/FrameRate.h"
#include "phones/session/PhoneAnswers.h"
#include "phones/session/TeamKeys.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>
#include <chrono>
#include <map>

class QWebSocket;

namespace phones {

class GuardedTcpServer;
class PhoneHttp;

// A team as its phone shows it: colour "#rrggbb" and picture as PNG bytes.
struct TeamLook {
    QString color;
    QByteArray png;
};

// The server's limits; the defaults are a classroom's, tests shorten the time-outs.
struct PhoneLimits {
    // Four teams, their reconnects and every pupil's open page fit in 64 sockets.
    int maxPhones = 64;
    // TCP connections of any kind, pages and sockets together, before a new one is refused.
    int maxConnections = 128;
    // An HTTP request of the page is a few hundred bytes; 8 KB is more than any browser sends.
    qint64 maxRequestBytes = 8 * 1024;
    // Time to complete a request (headers included) before the connection is closed.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(10);
    int framesPerSecond = 20;
    // A socket that sends no frame and answers no ping for this long is closed; the server pings
    // four times within it, and browsers answer pings by themselves.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(120);
};

// The phones' HTTP and WebSocket server: serves the page, the team pictures and the socket at
// /socket, and nothing else. It knows nothing of the game's window: a phone's answer goes out
// as answerOffered, and the program tells the phone what became of it through offerTaken or
// offerRefused. It writes nothing to disk and closes every connection when destroyed.
class PhoneServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 8765;

    PhoneServer(const TeamKeys& keys, const std::array<TeamLook, TeamCount>& looks,
                const PhoneLimits& limits = {}, QObject* parent = nullptr);
    ~PhoneServer() override;

    // Listens at the address on the port, or on a free one when that port is taken; throws
    // GameFailure when it can listen on neither.
    void listen(const QHostAddress& address = QHostAddress::Any, quint16 port = DefaultPort);
    // The port actually bound (0 before listen).
    quint16 port() const { return port_; }
    // The Origins a socket is accepted from: http://<each address of this machine>:<port>.
    QStringList allowedOrigins() const { return origins_; }
    bool joined(int team) const;

signals:
    void answerOffered(int team, int answer, int serial);
    void phoneJoined(int team);
    void phoneLeft(int team);

public slots:
    // A new game: no question is open until the next questionOpened.
    void gameStarted();
    void questionOpened(int serial, int number, const QString& topic, int cost);
    // teamAnswers and moves per team 1..4, in that order.
    void answersAccepted(int serial, const QList<int>& teamAnswers, int rightAnswer,
                         const QList<int>& moves);
    void cellsChanged(const QList<int>& cells);
    // What became of an answerOffered: the team's phone is told.
    void offerTaken(int team, int answer, int serial);
    void offerRefused(int team, const QString& reason);

private:
    struct Phone {
        QWebSocket* socket = nullptr;
        QString address;
        FrameRate rate;
        FrameRate::Clock lastHeard{};
    };

    FrameRate::Clock now() const;
    void acceptSockets();
    void textFrame(int id, const QString& text);
    void binaryFrame(int id);
    void join(int id, int team);
    void answer(int id, const AnswerOffer& offer);
    void sendTo(int id, const QByteArray& message);
    void sendToTeam(int team, const QByteArray& message);
    void sendState(int team);
    void closePhone(int id, const QString& reason);
    void phoneGone(int id);
    void checkIdle();

    TeamKeys keys_;
    std::array<TeamLook, TeamCount> looks_;
    PhoneLimits limits_;
    PhoneHttp* http_ = nullptr;
    GuardedTcpServer* tcp_ = nullptr;
    quint16 port_ = 0;
    QStringList origins_;
    std::map<int, Phone> phones_;
    int nextId_ = 1;
    PhoneAnswers answers_;
    CodeAttempts attempts_;
    std::array<int, TeamCount> cells_{};
    QElapsedTimer clock_;
    QTimer idleTimer_;
};

} // namespace phones
