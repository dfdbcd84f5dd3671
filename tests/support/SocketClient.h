#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct SocketOptions {
    std::string host = "127.0.0.1";
    unsigned short port = 0;
    std::string target = "/socket";
    // Sent as the Origin header; none when empty.
    std::string origin;
    // The local address to connect from (e.g. "127.0.0.7": every 127.x.y.z is loopback on Linux
    // and Windows), so that a test can be many addresses; any when empty.
    std::string localAddress;
    // The largest message the client takes (the DevTools client needs many megabytes).
    std::size_t maxMessageBytes = 64 * 1024 * 1024;
};

// A WebSocket client for a test whose server runs on the test's own thread: no call waits, so
// the test's event loop keeps serving while the client's networking runs on a background thread
// that every client of the process shares. A test polls what the client has seen so far.
class SocketClient {
public:
    enum class State { Connecting, Open, Closed };

    // Starts connecting and the handshake at once.
    explicit SocketClient(SocketOptions options);
    // Closes the TCP connection if still open, without waiting.
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    State state() const;

    // Queued in order; ignored unless Open.
    void sendText(std::string text);
    void sendBinary(std::string bytes);
    // A close frame with this code, as a page that goes away sends it; ignored unless Open.
    // Messages that come after it, up to the server's close frame, are not read.
    void close(int code = 1000);

    // Every text message received so far, in order.
    std::vector<std::string> messages() const;
    // The text messages after the first `count`, in order: a reader that keeps its place copies
    // each message once, however many large ones come.
    std::vector<std::string> messagesAfter(std::size_t count) const;
    std::size_t messageCount() const;
    // The code of the server's close frame; 0 when the connection ended without one (refused,
    // reset, handshake failed).
    int closeCode() const;
    // The HTTP status of the handshake's reply (101 when upgraded; e.g. 403 or 404 when refused;
    // 0 when none came).
    int handshakeStatus() const;

private:
    // Lives on while the background thread still has work of this client's.
    class Connection;
    std::shared_ptr<Connection> connection_;
};

} // namespace testsupport
