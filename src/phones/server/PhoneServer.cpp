#include "phones/server/PhoneServer.h"

#include "base_reading/io/Errors.h"
#include "phones/protocol/PhoneMessage.h"
#include "phones/server/GuardedTcpServer.h"
#include "phones/server/PhoneHttp.h"

#include <QNetworkInterface>
#include <QWebSocket>

namespace phones {
namespace {

std::array<QByteArray, TeamCount> picturesOf(const std::array<TeamLook, TeamCount>& looks) {
    std::array<QByteArray, TeamCount> pictures;
    for (int team = 0; team < TeamCount; ++team)
        pictures[team] = looks[team].png;
    return pictures;
}

// One address however the socket reports it: an IPv4 peer on a dual-stack socket comes as
// ::ffff:a.b.c.d, and must count against the same limit as a.b.c.d.
QString addressKey(const QHostAddress& address) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}

QStringList originsFor(quint16 port) {
    QStringList origins;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            origins << QStringLiteral("http://%1:%2").arg(address.toString()).arg(port);
        else if (address.protocol() == QAbstractSocket::IPv6Protocol && address.scopeId().isEmpty())
            origins << QStringLiteral("http://[%1]:%2").arg(address.toString()).arg(port);
    }
    return origins;
}

} // namespace

PhoneServer::PhoneServer(const TeamKeys& keys, const std::array<TeamLook, TeamCount>& looks,
                         const PhoneLimits& limits, QObject* parent)
    : QObject(parent), keys_(keys), looks_(looks), limits_(limits) {
    clock_.start();
    http_ = new PhoneHttp(picturesOf(looks), this);
    connect(http_, &QAbstractHttpServer::newWebSocketConnection, this, &PhoneServer::acceptSockets);
    idleTimer_.setInterval(std::max(limits_.idleTimeout / 4, std::chrono::milliseconds(10)));
    connect(&idleTimer_, &QTimer::timeout, this, &PhoneServer::checkIdle);
}

PhoneServer::~PhoneServer() {
    idleTimer_.stop();
    for (auto& [id, phone] : phones_) {
        phone.socket->disconnect(this);
        phone.socket->abort();
        delete phone.socket;
    }
    phones_.clear();
    // The HTTP server, its listener and every connection it holds are children, deleted next.
}

void PhoneServer::listen(const QHostAddress& address, quint16 port) {
    auto* tcp = new GuardedTcpServer(
        {limits_.maxConnections, limits_.maxRequestBytes, limits_.requestTimeout}, this);
    if (!tcp->listen(address, port) && !tcp->listen(address, 0)) {
        const QString error = tcp->errorString();
        delete tcp;
        throw GameFailure(QStringLiteral("Не удалось открыть порт для телефонов: %1").arg(error));
    }
    tcp_ = tcp;
    port_ = tcp->serverPort();
    origins_ = originsFor(port_);
    http_->setGuard(tcp_);
    http_->setOrigins(origins_);
    http_->bind(tcp_);
    idleTimer_.start();
}

bool PhoneServer::joined(int team) const {
    return answers_.holder(team) != 0;
}

FrameRate::Clock PhoneServer::now() const {
    return FrameRate::Clock(clock_.elapsed());
}

void PhoneServer::acceptSockets() {
    while (http_->hasPendingWebSocketConnections()) {
        QWebSocket* socket = http_->nextPendingWebSocketConnection().release();
        if (!socket)
            continue;
        socket->setParent(this);
        if (tcp_)
            tcp_->upgraded(socket->peerAddress(), socket->peerPort());
        const int id = nextId_++;
        phones_.emplace(id, Phone{socket, addressKey(socket->peerAddress()),
                                  FrameRate(limits_.framesPerSecond), now()});
        socket->setMaxAllowedIncomingMessageSize(MaxFrameBytes);
        socket->setMaxAllowedIncomingFrameSize(MaxFrameBytes);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id](const QString& text) { textFrame(id, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, id] { binaryFrame(id); });
        connect(socket, &QWebSocket::pong, this, [this, id] {
            if (auto found = phones_.find(id); found != phones_.end())
                found->second.lastHeard = now();
        });
        connect(socket, &QWebSocket::disconnected, this, [this, id] { phoneGone(id); });

        if (socket->requestUrl().path() != QLatin1String("/socket") ||
            !origins_.contains(socket->origin()))
            closePhone(id, QString());
        else if (static_cast<int>(phones_.size()) > limits_.maxPhones)
            closePhone(id, reasons::tooManyPhones);
    }
}

void PhoneServer::textFrame(int id, const QString& text) {
    auto found = phones_.find(id);
    if (found == phones_.end())
        return;
    Phone& phone = found->second;
    phone.lastHeard = now();
    switch (phone.rate.frame(now())) {
    case FrameRate::Verdict::Take:
        break;
    case FrameRate::Verdict::Refuse:
        sendTo(id, refusedReply(reasons::tooManyMessages));
        return;
    case FrameRate::Verdict::Close:
        closePhone(id, reasons::tooManyMessages);
        return;
    }
    const PhoneMessage message = parsePhoneMessage(text.toUtf8());
    if (const auto* refusal = std::get_if<Refusal>(&message)) {
        sendTo(id, refusedReply(refusal->reason));
    } else if (const auto* byToken = std::get_if<JoinByToken>(&message)) {
        if (const int team = keys_.teamByToken(byToken->token))
            join(id, team);
        else
            sendTo(id, refusedReply(reasons::wrongLink));
    } else if (const auto* byCode = std::get_if<JoinByCode>(&message)) {
        if (!attempts_.allowed(phone.address, now())) {
            sendTo(id, refusedReply(reasons::tooManyAttempts));
        } else if (const int team = keys_.teamByCode(byCode->code)) {
            join(id, team);
        } else {
            attempts_.recordWrong(phone.address, now());
            sendTo(id, refusedReply(attempts_.allowed(phone.address, now())
                                        ? reasons::wrongCode
                                        : reasons::tooManyAttempts));
        }
    } else if (const auto* offer = std::get_if<AnswerOffer>(&message)) {
        answer(id, *offer);
    }
}

void PhoneServer::binaryFrame(int id) {
    if (phones_.count(id))
        sendTo(id, refusedReply(reasons::binaryFrame));
}

void PhoneServer::join(int id, int team) {
    const int previous = answers_.take(team, id);
    if (previous) {
        sendTo(previous, replacedReply());
        closePhone(previous, QString());
    }
    sendTo(id, joinedReply(team, looks_[team - 1].color));
    sendState(team);
    if (answers_.accepted()) {
        const auto result = answers_.result(team);
        sendTo(id, resultReply(answers_.question()->serial, result.right, result.moves, cells_));
    }
    if (!previous)
        emit phoneJoined(team);
}

void PhoneServer::answer(int id, const AnswerOffer& offer) {
    const int team = answers_.release(id);
    if (!team) {
        sendTo(id, refusedReply(reasons::notJoined));
        return;
    }
    answers_.take(team, id);
    switch (answers_.check(offer.question)) {
    case PhoneAnswers::Offer::NoQuestion:
        sendTo(id, refusedReply(reasons::noQuestion));
        return;
    case PhoneAnswers::Offer::Closed:
        sendTo(id, refusedReply(reasons::questionClosed));
        return;
    case PhoneAnswers::Offer::Accepted:
        sendTo(id, refusedReply(reasons::alreadyAccepted));
        return;
    case PhoneAnswers::Offer::Open:
        emit answerOffered(team, offer.answer, offer.question);
        return;
    }
}

void PhoneServer::gameStarted() {
    answers_.close();
    for (int team = 1; team <= TeamCount; ++team)
        sendState(team);
}

void PhoneServer::questionOpened(int serial, int number, const QString& topic, int cost) {
    answers_.open({serial, number, topic, cost});
    for (int team = 1; team <= TeamCount; ++team)
        sendState(team);
}

void PhoneServer::answersAccepted(int serial, const QList<int>& teamAnswers, int rightAnswer,
                                  const QList<int>& moves) {
    std::array<PhoneAnswers::Result, TeamCount> results{};
    std::array<int, TeamCount> answers{};
    for (int team = 0; team < TeamCount; ++team) {
        answers[team] = teamAnswers.value(team);
        results[team] = {answers[team] == rightAnswer, moves.value(team)};
    }
    answers_.accept(serial, results, answers);
    if (!answers_.accepted())
        return;
    for (int team = 1; team <= TeamCount; ++team) {
        sendState(team);
        sendToTeam(team,
                   resultReply(serial, results[team - 1].right, results[team - 1].moves, cells_));
    }
}

void PhoneServer::cellsChanged(const QList<int>& cells) {
    for (int team = 0; team < TeamCount; ++team)
        cells_[team] = cells.value(team);
    for (int team = 1; team <= TeamCount; ++team)
        sendToTeam(team, cellsReply(cells_));
}

void PhoneServer::offerTaken(int team, int answer, int serial) {
    if (answers_.check(serial) != PhoneAnswers::Offer::Open)
        return;
    answers_.setChosen(team, answer);
    sendState(team);
}

void PhoneServer::offerRefused(int team, const QString& reason) {
    sendToTeam(team, refusedReply(reason));
}

void PhoneServer::sendTo(int id, const QByteArray& message) {
    if (auto found = phones_.find(id); found != phones_.end())
        found->second.socket->sendTextMessage(QString::fromUtf8(message));
}

void PhoneServer::sendToTeam(int team, const QByteArray& message) {
    if (const int id = answers_.holder(team))
        sendTo(id, message);
}

void PhoneServer::sendState(int team) {
    sendToTeam(team, stateReply(answers_.question(), answers_.chosen(team), answers_.accepted()));
}

// A refused socket is told why when there is a reason, then closed as a breach of the rules.
void PhoneServer::closePhone(int id, const QString& reason) {
    auto found = phones_.find(id);
    if (found == phones_.end())
        return;
    if (!reason.isEmpty())
        sendTo(id, refusedReply(reason));
    QWebSocket* socket = found->second.socket;
    phoneGone(id);
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
}

void PhoneServer::phoneGone(int id) {
    auto found = phones_.find(id);
    if (found == phones_.end())
        return;
    QWebSocket* socket = found->second.socket;
    phones_.erase(found);
    socket->disconnect(this);
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
    if (const int team = answers_.release(id))
        emit phoneLeft(team);
}

void PhoneServer::checkIdle() {
    std::vector<int> idle;
    for (auto& [id, phone] : phones_) {
        if (now() - phone.lastHeard >= limits_.idleTimeout)
            idle.push_back(id);
        else
            phone.socket->ping();
    }
    for (const int id : idle)
        closePhone(id, QString());
}

} // namespace phones
