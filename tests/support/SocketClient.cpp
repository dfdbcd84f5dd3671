#include "SocketClient.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

// A loopback connection is made or refused at once; the limit only keeps a server that never
// accepts from holding a client forever. The handshake has Beast's own limit for a client.
constexpr std::chrono::seconds ConnectLimit{30};

// The one thread that runs every client's networking, from the first client to the exit of the
// process, so that a test of hundreds of clients costs one thread.
class NetworkThread {
public:
    static asio::io_context& context() {
        static NetworkThread thread;
        return thread.context_;
    }

    ~NetworkThread() {
        // Connections still open at exit go with the context, which closes their sockets.
        context_.stop();
        thread_.join();
    }

private:
    NetworkThread() : thread_([this] { context_.run(); }) {}

    asio::io_context context_{1};
    // Keeps the thread waiting between clients.
    asio::executor_work_guard<asio::io_context::executor_type> idle_ =
        asio::make_work_guard(context_);
    std::thread thread_;
};

struct Outgoing {
    enum class Kind { Text, Binary, Close };
    Kind kind;
    std::string payload;
    int closeCode = 0;
};

} // namespace

// The observed state is shared with the test's thread under the mutex; everything else belongs
// to the network thread alone.
class SocketClient::Connection : public std::enable_shared_from_this<Connection> {
public:
    explicit Connection(SocketOptions options) : options_(std::move(options)) {}

    // The test's thread hands each step to the network thread.
    void runOnNetworkThread(void (Connection::*step)()) {
        asio::post(NetworkThread::context(),
                   [self = shared_from_this(), step] { (*self.*step)(); });
    }

    void queue(Outgoing message) {
        if (state() != State::Open)
            return;
        asio::post(NetworkThread::context(),
                   [self = shared_from_this(), message = std::move(message)]() mutable {
                       self->send(std::move(message));
                   });
    }

    void start() {
        resolver_.async_resolve(
            options_.host, std::to_string(options_.port), tcp::resolver::numeric_service,
            [self = shared_from_this()](error_code error, tcp::resolver::results_type found) {
                self->connect(error, found);
            });
    }

    void abandon() {
        abandoned_ = true;
        resolver_.cancel();
        beast::get_lowest_layer(socket_).close();
    }

    State state() const {
        const std::lock_guard lock(mutex_);
        return observed_.state;
    }

    std::vector<std::string> messagesAfter(std::size_t count) const {
        const std::lock_guard lock(mutex_);
        const auto first = observed_.messages.begin() +
                           static_cast<std::ptrdiff_t>(std::min(count, observed_.messages.size()));
        return {first, observed_.messages.end()};
    }

    std::size_t messageCount() const {
        const std::lock_guard lock(mutex_);
        return observed_.messages.size();
    }

    int closeCode() const {
        const std::lock_guard lock(mutex_);
        return observed_.closeCode;
    }

    int handshakeStatus() const {
        const std::lock_guard lock(mutex_);
        return observed_.handshakeStatus;
    }

private:
    struct Observed {
        State state = State::Connecting;
        std::vector<std::string> messages;
        int closeCode = 0;
        int handshakeStatus = 0;
    };

    void connect(error_code error, const tcp::resolver::results_type& found) {
        if (error || abandoned_ || found.empty())
            return end();
        auto& stream = beast::get_lowest_layer(socket_);
        stream.expires_after(ConnectLimit);
        auto connected = [self = shared_from_this()](error_code error, const auto&...) {
            self->handshake(error);
        };
        if (options_.localAddress.empty()) {
            stream.async_connect(found, std::move(connected));
            return;
        }
        error_code failure;
        const tcp::endpoint local(asio::ip::make_address(options_.localAddress, failure), 0);
        // Binding fixes the address family, so the server is reached in the same one.
        const auto remote = std::find_if(found.begin(), found.end(), [&](const auto& entry) {
            return entry.endpoint().protocol() == local.protocol();
        });
        if (failure || remote == found.end())
            return end();
        stream.socket().open(local.protocol(), failure);
        if (!failure)
            stream.socket().bind(local, failure);
        if (failure)
            return end();
        stream.async_connect(remote->endpoint(), std::move(connected));
    }

    void handshake(error_code error) {
        if (error || abandoned_)
            return end();
        beast::get_lowest_layer(socket_).expires_never();
        socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        if (!options_.origin.empty())
            socket_.set_option(websocket::stream_base::decorator(
                [origin = options_.origin](websocket::request_type& request) {
                    request.set(http::field::origin, origin);
                }));
        socket_.read_message_max(options_.maxMessageBytes);
        // Beast fills the reply in only when one came whole, so what stays here means none came.
        reply_.result(http::status::unknown);
        socket_.async_handshake(
            reply_, options_.host + ':' + std::to_string(options_.port), options_.target,
            [self = shared_from_this()](error_code error) { self->opened(error); });
    }

    void opened(error_code error) {
        {
            const std::lock_guard lock(mutex_);
            observed_.handshakeStatus = reply_.result_int();
        }
        if (error || abandoned_)
            return end();
        {
            const std::lock_guard lock(mutex_);
            observed_.state = State::Open;
        }
        read();
    }

    void read() {
        socket_.async_read(incoming_, [self = shared_from_this()](error_code error, std::size_t) {
            self->received(error);
        });
    }

    void received(error_code error) {
        if (error) {
            // After a close of the client's own, Beast's close reads the server's close frame
            // and this read ends as aborted; the frame's code is kept either way.
            {
                const std::lock_guard lock(mutex_);
                observed_.closeCode = socket_.reason().code;
            }
            return end();
        }
        if (socket_.got_text()) {
            const std::lock_guard lock(mutex_);
            observed_.messages.push_back(beast::buffers_to_string(incoming_.data()));
        }
        incoming_.clear();
        read();
    }

    void send(Outgoing message) {
        if (closeQueued_ || abandoned_)
            return;
        closeQueued_ = message.kind == Outgoing::Kind::Close;
        outgoing_.push_back(std::move(message));
        if (outgoing_.size() == 1)
            writeFront();
    }

    // Beast takes one write at a time, and the close frame is a write too.
    void writeFront() {
        const Outgoing& message = outgoing_.front();
        auto written = [self = shared_from_this()](error_code error, const auto&...) {
            self->wrote(error);
        };
        if (message.kind == Outgoing::Kind::Close) {
            socket_.async_close(
                websocket::close_reason(static_cast<std::uint16_t>(message.closeCode)),
                std::move(written));
            return;
        }
        socket_.text(message.kind == Outgoing::Kind::Text);
        socket_.async_write(asio::buffer(message.payload), std::move(written));
    }

    void wrote(error_code error) {
        outgoing_.pop_front();
        // A failed write means the connection is gone; the read still pending ends it.
        if (error)
            outgoing_.clear();
        if (!outgoing_.empty())
            writeFront();
    }

    void end() {
        const std::lock_guard lock(mutex_);
        observed_.state = State::Closed;
    }

    const SocketOptions options_;
    tcp::resolver resolver_{NetworkThread::context()};
    websocket::stream<beast::tcp_stream> socket_{NetworkThread::context()};
    websocket::response_type reply_;
    beast::flat_buffer incoming_;
    std::deque<Outgoing> outgoing_;
    bool closeQueued_ = false;
    bool abandoned_ = false;

    mutable std::mutex mutex_;
    Observed observed_;
};

SocketClient::SocketClient(SocketOptions options)
    : connection_(std::make_shared<Connection>(std::move(options))) {
    connection_->runOnNetworkThread(&Connection::start);
}

SocketClient::~SocketClient() {
    connection_->runOnNetworkThread(&Connection::abandon);
}

SocketClient::State SocketClient::state() const {
    return connection_->state();
}

void SocketClient::sendText(std::string text) {
    connection_->queue({Outgoing::Kind::Text, std::move(text)});
}

void SocketClient::sendBinary(std::string bytes) {
    connection_->queue({Outgoing::Kind::Binary, std::move(bytes)});
}

void SocketClient::close(int code) {
    connection_->queue({Outgoing::Kind::Close, {}, code});
}

std::vector<std::string> SocketClient::messages() const {
    return connection_->messagesAfter(0);
}

std::vector<std::string> SocketClient::messagesAfter(std::size_t count) const {
    return connection_->messagesAfter(count);
}

std::size_t SocketClient::messageCount() const {
    return connection_->messageCount();
}

int SocketClient::closeCode() const {
    return connection_->closeCode();
}

int SocketClient::handshakeStatus() const {
    return connection_->handshakeStatus();
}

} // namespace testsupport
