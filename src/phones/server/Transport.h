#pragma once

// The phones' network: HTTP for the page and WebSockets for the phones, on one thread of its own.
// It knows nothing of teams, answers or the game: it serves the pages its events give for a path,
// hands every open socket's messages to its events, and sends and closes when told. No Qt and no
// Boost here, so that the heavy network headers are compiled in Transport.cpp alone.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace phones {

using ConnectionId = std::uint64_t;

struct HttpPage {
    std::string body;
    std::string contentType;
};

// What one room of a school's network needs, and no more. Tests shorten the times.
struct TransportLimits {
    // TCP connections of any kind, pages and sockets together.
    int maxConnections = 256;
    // From one address. A phone's browser opens up to six connections for a page and one socket;
    // twelve leave room for a reload while the old ones close, and keep one laptop from taking the
    // room's connections: four teams on four addresses always get in.
    int maxConnectionsPerAddress = 12;
    // A page's request is a few hundred bytes; 8 KB is more than any browser sends.
    std::size_t maxHeaderBytes = 8 * 1024;
    // Time to send a whole request, headers included, and for a socket's opening handshake.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(10);
    // The largest message a phone may send; past it the socket is closed (1009).
    std::size_t maxMessageBytes = 256;
    // A socket that sends nothing and answers no ping for this long is closed; it is pinged
    // halfway, and browsers answer pings by themselves.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(120);
    // Messages waiting to be sent to one socket. A phone reads what it is sent at once; one that
    // lets this many pile up is not reading, and is closed (1008) rather than held in memory.
    std::size_t maxQueuedMessages = 64;
    // Pings and pongs a socket may send in a second before it is closed (1008): a browser sends
    // none of its own.
    int maxControlFramesPerSecond = 10;
};

// What the transport reports. Every call comes on the network thread, one at a time.
class TransportEvents {
public:
    virtual ~TransportEvents() = default;
    // The reply to a GET or HEAD of target (path and query as sent); nothing for 404.
    virtual std::optional<HttpPage> page(const std::string& target) = 0;
    // A socket finished its handshake; address is its peer's IP address, an IPv4 peer always in
    // dotted form.
    virtual void opened(ConnectionId id, const std::string& address) = 0;
    virtual void textMessage(ConnectionId id, std::string text) = 0;
    virtual void binaryMessage(ConnectionId id) = 0;
    // The socket is gone, for whatever reason; nothing more comes for it.
    virtual void closed(ConnectionId id) = 0;
};

class Transport {
public:
    // Connections the kernel holds completed for the program to accept: a room's burst of 200
    // sockets and the four phones, with room to spare, so that every connection reaches the
    // program at once and is judged there. Past a full queue the kernel drops handshakes, and
    // their clients try again only after seconds.
    static constexpr int ListenBacklog = 512;
    // How long the phones have to answer the close when the program stops, before their
    // connections are cut: a phone on the room's Wi-Fi answers within milliseconds, and the
    // program's window is gone by then, so only the process's end waits.
    static constexpr std::chrono::seconds CloseWait{2};

    Transport(const TransportLimits& limits, TransportEvents& events);
    // Every socket is closed as going away (1001), then the thread stops.
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Binds the address (an IP address; "::" also takes IPv4 where the system allows) on port,
    // or on a free port when that one is taken. Returns the port bound; throws
    // std::system_error when neither can be bound.
    unsigned short listen(const std::string& address, unsigned short port);
    // The Origin headers a socket's handshake is accepted from, exactly. Before start.
    void setOrigins(std::vector<std::string> origins);
    // Starts accepting on the network thread.
    void start();

    // From any thread; a socket that is gone is skipped.
    void send(ConnectionId id, std::string text);
    // Sends what was queued before, then closes the socket as a breach of the rules (1008).
    void close(ConnectionId id);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace phones
