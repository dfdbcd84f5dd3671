/*
 * Joins the network transport, which has a thread of its own, to a PhoneRoom used on this object's
 * thread. What happens on a connection is queued under mutex_ and delivered to the room in order,
 * while the room's replies go straight to the transport. Page requests do not take that way: they
 * are answered on the transport's thread, so the question's picture has a mutex of its own. Until
 * listen has run there is no transport and nothing can be sent.
 */
#include "phones/server/PhoneServer.h"

#include "base_reading/io/Errors.h"
#include "phones/server/PageRoutes.h"

#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QUrl>

#include <system_error>

namespace phones {
namespace {

// How often sockets that have not joined are looked over; their deadline is many times longer.
constexpr std::chrono::milliseconds ExpiryCheck(200);

// An IPv6 address stands in brackets, which tell its colons from the one before the port. One with
// a scope id, as link-local addresses have, is left out.
std::vector<std::string> originsFor(quint16 port) {
    std::vector<std::string> origins;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            origins.push_back(
                QStringLiteral("http://%1:%2").arg(address.toString()).arg(port).toStdString());
        else if (address.protocol() == QAbstractSocket::IPv6Protocol && address.scopeId().isEmpty())
            origins.push_back(
                QStringLiteral("http://[%1]:%2").arg(address.toString()).arg(port).toStdString());
    }
    return origins;
}

} // namespace

PhoneServer::PhoneServer(PhoneRoom& room, const std::array<QByteArray, TeamCount>& pictures,
                         const TransportLimits& limits, QObject* parent)
    : QObject(parent), room_(room), pictures_(pictures), limits_(limits) {
    // Replaces whatever limit the caller passed, so the transport and the protocol agree on the
    // longest message.
    limits_.maxMessageBytes = MaxFrameBytes;
    clock_.start();
    room_.setLink(this);
    expiry_.setInterval(ExpiryCheck);
    connect(&expiry_, &QTimer::timeout, this, [this] { room_.expire(now()); });
}

PhoneServer::~PhoneServer() {
    // The transport goes first: its destructor joins the network thread, so no callback can reach
    // this object afterwards. The room is used here once more, so it must outlive the server.
    transport_.reset();
    room_.setLink(nullptr);
}

void PhoneServer::listen(const QHostAddress& address, quint16 port) {
    // Kept in a local until it listens and runs, so a failure leaves transport_ and port_ as they
    // were.
    auto transport = std::make_unique<Transport>(limits_, static_cast<TransportEvents&>(*this));
    // Any means both IPv4 and IPv6 where the system has IPv6, and IPv4 alone where not.
    const bool any = address == QHostAddress::Any;
    const std::string where = any ? "::" : address.toString().toStdString();
    try {
        try {
            port_ = transport->listen(where, port);
        } catch (const std::system_error&) {
            // A named address has no other family to try, so its failure goes on to the outer
            // catch.
            if (!any)
                throw;
            port_ = transport->listen("0.0.0.0", port);
        }
    } catch (const std::system_error& error) {
        throw GameFailure(QStringLiteral("Не удалось открыть порт для телефонов: %1")
                              .arg(QString::fromLocal8Bit(error.what())));
    }
    // Made after the bind, because the port may not be the one asked for.
    const std::vector<std::string> origins = originsFor(port_);
    origins_.clear();
    for (const std::string& origin : origins)
        origins_ << QString::fromStdString(origin);
    // The network thread reads the origins without a lock, so they must be in place before start
    // creates it.
    transport->setOrigins(origins);
    transport->start();
    transport_ = std::move(transport);
    expiry_.start();
}

QString PhoneServer::servePicture(const QByteArray& bytes, const QByteArray& contentType) {
    // 128 random bits, as a team's token: no phone reaches a picture before its question opens.
    std::array<quint32, 4> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    // The 16 bytes give 24 base64 characters, 22 without the two trailing =, and the URL alphabet
    // needs no escaping in a path.
    const QByteArray name =
        QByteArray(reinterpret_cast<const char*>(random.data()), sizeof random)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QString path =
        QStringLiteral("/q/%1.%2")
            .arg(QString::fromLatin1(name),
                 contentType == "image/png" ? QStringLiteral("png") : QStringLiteral("jpg"));
    // Path and bytes change under one lock, so a request cannot get the new path with the old
    // picture.
    const std::lock_guard lock(pictureMutex_);
    picturePath_ = path;
    picture_ = {bytes.toStdString(), contentType.toStdString()};
    return path;
}

void PhoneServer::withdrawPicture() {
    const std::lock_guard lock(pictureMutex_);
    picturePath_.clear();
    picture_ = {};
}

std::optional<HttpPage> PhoneServer::page(const std::string& target) {
    const QString path = QUrl(QString::fromStdString(target)).path(QUrl::FullyEncoded);
    {
        const std::lock_guard lock(pictureMutex_);
        if (!picturePath_.isEmpty() && path == picturePath_)
            return picture_;
    }
    // pictures_ is const, so the transport's thread reads it without a lock.
    const auto page = pageFor(path, pictures_);
    if (!page)
        return std::nullopt;
    return HttpPage{page->body.toStdString(), page->contentType.toStdString()};
}

void PhoneServer::opened(ConnectionId id, const std::string& address) {
    post({Event::Kind::Opened, id, address});
}

void PhoneServer::textMessage(ConnectionId id, std::string text) {
    post({Event::Kind::Text, id, std::move(text)});
}

void PhoneServer::binaryMessage(ConnectionId id) {
    post({Event::Kind::Binary, id, {}});
}

void PhoneServer::closed(ConnectionId id) {
    post({Event::Kind::Closed, id, {}});
}

// The events travel in a queue of our own under a standard mutex, and only a bare call to deliver
// crosses through Qt's event queue, so that every byte handed between the threads is ordered by a
// lock the thread checker sees.
void PhoneServer::post(Event event) {
    // Only a post that finds the queue empty schedules deliver: three events posted before it runs
    // cost one call, which takes all three.
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        first = events_.empty();
        events_.push_back(std::move(event));
    }
    if (first)
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

// The swap empties events_ under the lock, and the room then runs without it. An event posted
// meanwhile finds the queue empty and schedules another deliver.
void PhoneServer::deliver() {
    std::deque<Event> events;
    {
        const std::lock_guard lock(mutex_);
        events.swap(events_);
    }
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::Kind::Opened:
            room_.opened(event.id, QString::fromStdString(event.data), now());
            break;
        case Event::Kind::Text:
            room_.textMessage(event.id, QByteArrayView(event.data.data(), event.data.size()),
                              now());
            break;
        case Event::Kind::Binary:
            room_.binaryMessage(event.id, now());
            break;
        case Event::Kind::Closed:
            room_.closed(event.id);
            break;
        }
    }
}

// Without a transport, before listen or once the destructor has reset it, the message is dropped.
void PhoneServer::send(Connection connection, const QByteArray& message) {
    if (transport_)
        transport_->send(connection, message.toStdString());
}

void PhoneServer::close(Connection connection) {
    if (transport_)
        transport_->close(connection);
}

// Milliseconds since construction, the one time base for both the events and expire.
PhoneRoom::Clock PhoneServer::now() const {
    return PhoneRoom::Clock(clock_.elapsed());
}

} // namespace phones
