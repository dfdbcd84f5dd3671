/*
 * Runs an HTTP and WebSocket server on Boost.Asio and Beast with one network thread. accept gives
 * each connection within the limits an HttpSession, which answers requests in turn until an
 * upgrade moves its stream and its Admission into a SocketSession. A session lives through the
 * shared pointers its pending handlers hold, while the maps hold weak ones. Public send and close
 * only post to the network thread, so session state needs no lock. listen and setOrigins come
 * before start; the destructor posts the shutdown and joins the thread.
 */
#include "phones/server/Transport.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <map>
#include <system_error>
#include <thread>

namespace phones {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

const std::string_view SocketPath = "/socket";

// Cuts off the query: /socket?x=1 gives /socket. Without a ? find returns npos and substr keeps
// the whole target. The result points into the request and must not outlive it.
std::string_view pathOf(beast::string_view target) {
    const std::string_view whole(target.data(), target.size());
    return whole.substr(0, whole.find('?'));
}

// One address however the socket reports it: an IPv4 peer on a dual-stack socket comes as
// ::ffff:a.b.c.d, and must count against the same limit as a.b.c.d.
std::string addressKey(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

} // namespace

struct Transport::Impl : std::enable_shared_from_this<Transport::Impl> {
    class Admission;
    class HttpSession;
    class SocketSession;

    Impl(const TransportLimits& limits, TransportEvents& events) : limits(limits), events(events) {}

    void accept();
    void shutDown();
    void left(const std::string& address);

    TransportLimits limits;
    // Called from the network thread, so it must outlive that thread.
    TransportEvents& events;
    // Read by the network thread without a lock, so it may change only before start.
    std::vector<std::string> origins;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer stopTimer{io};
    std::thread thread;

    // The rest belongs to the network thread.
    int open = 0;
    // Holds addresses with an open connection only: left erases an entry at zero, so the map does
    // not grow with past visitors.
    std::map<std::string, int> openByAddress;
    // Ids start at 1, so that 0 can mark a socket whose handshake is not done.
    ConnectionId nextId = 1;
    // Open sockets by their id, and every session by its address, so that a shutdown reaches
    // each one, in its handshake too.
    std::map<ConnectionId, std::weak_ptr<SocketSession>> sockets;
    // Filled when the handshake starts, before the socket has an id; the cut-off at shutdown goes
    // through this map.
    std::map<const void*, std::weak_ptr<SocketSession>> allSockets;
    std::map<const void*, std::weak_ptr<HttpSession>> pages;
    bool stopping = false;
};

// A connection's place among the open ones, given back when the connection ends, whichever
// session holds it by then.
class Transport::Impl::Admission {
public:
    Admission(Impl& impl, std::string address) : impl_(&impl), address_(std::move(address)) {
        ++impl.open;
        ++impl.openByAddress[address_];
    }
    // The moved-from object loses its impl_, so its destructor gives nothing back and the place is
    // returned once.
    Admission(Admission&& other) noexcept
        : impl_(std::exchange(other.impl_, nullptr)), address_(std::move(other.address_)) {}
    Admission& operator=(Admission&&) = delete;
    ~Admission() {
        if (impl_)
            impl_->left(address_);
    }
    const std::string& address() const { return address_; }

private:
    Impl* impl_;
    std::string address_;
};

// An HTTP connection: requests read with Beast's parser under the size and time limits, answered
// from the events' pages, until it upgrades at /socket or closes.
class Transport::Impl::HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Impl& impl, tcp::socket socket, Admission admission)
        : impl_(impl), stream_(std::move(socket)), admission_(std::move(admission)) {}

    // Not part of the constructor, because weak_from_this and shared_from_this work only once a
    // shared_ptr owns the session.
    void start() {
        impl_.pages[this] = weak_from_this();
        readRequest();
    }
    ~HttpSession() { impl_.pages.erase(this); }
    // Closing makes the pending read or write end with an error, and its handler then lets go of
    // the session.
    void stop() { stream_.socket().close(); }

private:
    void readRequest() {
        // A Beast parser takes one message, so each request gets a new one. buffer_ is kept, since
        // it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(impl_.limits.maxHeaderBytes));
        // One deadline covers the whole request and is not moved by each piece that arrives. It
        // also ends a kept-alive connection on which no further request comes.
        stream_.expires_after(impl_.limits.requestTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             self->requestRead(error);
                         });
    }

    void requestRead(beast::error_code error) {
        if (error == http::error::header_limit)
            return refuse(http::status::request_header_fields_too_large);
        // Anything else Beast's parser refuses (a body on a GET, Content-Length beside
        // Transfer-Encoding, a malformed line) is a bad request; a time-out or a closed
        // connection ends it without a word.
        if (error &&
            error.category() == http::make_error_code(http::error::bad_method).category() &&
            error != http::error::end_of_stream && error != http::error::partial_message)
            return refuse(http::status::bad_request);
        // No new operation starts, so the session goes with this handler and the connection
        // closes.
        if (error)
            return;
        const auto& request = parser_->get();
        if (websocket::is_upgrade(request))
            return upgrade();
        if (request.method() != http::verb::get && request.method() != http::verb::head)
            return reply(http::status::not_found, {});
        // page runs here, on the network thread; when it returns nullopt, reply turns the ok into
        // a 404.
        reply(http::status::ok, impl_.events.page(std::string(request.target())));
    }

    void upgrade();

    // The status counts only together with a page; without one the answer is 404, whatever was
    // passed.
    void reply(http::status status, std::optional<HttpPage> page) {
        const auto& request = parser_->get();
        auto response = std::make_shared<http::response<http::string_body>>(
            page ? status : http::status::not_found, request.version());
        response->keep_alive(request.keep_alive());
        response->set(http::field::cache_control, "no-store");
        if (page) {
            response->set(http::field::content_type, page->contentType);
            // Set from the page itself, so a HEAD, whose body stays empty, reports the length a
            // GET would get.
            response->content_length(page->body.size());
            if (request.method() != http::verb::head)
                response->body() = std::move(page->body);
        } else {
            response->content_length(0);
        }
        write(response);
    }

    // The request may not have parsed, so nothing is taken from it: the answer is HTTP 1.1 (11)
    // and ends the connection.
    void refuse(http::status status) {
        auto response = std::make_shared<http::response<http::string_body>>(status, 11);
        response->keep_alive(false);
        response->content_length(0);
        write(response);
    }

    // The handler holds the response, because async_write uses it by reference until it is done.
    void write(const std::shared_ptr<http::response<http::string_body>>& response) {
        stream_.expires_after(impl_.limits.requestTimeout);
        http::async_write(
            stream_, *response,
            [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                if (error)
                    return;
                // Shutting the send side tells the client that nothing more comes. No read
                // follows, so the session ends here.
                if (!response->keep_alive()) {
                    beast::error_code ignored;
                    self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                    return;
                }
                // The next request is read only after this answer is out, so requests sent in one
                // go are answered in order.
                self->readRequest();
            });
    }

    Impl& impl_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    Admission admission_;
};

// A phone's socket after its handshake: text messages up to the size limit go to the events,
// what the program sends is queued and written in order, a close is queued after it.
class Transport::Impl::SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(Impl& impl, beast::tcp_stream stream, Admission admission)
        : impl_(impl), socket_(std::move(stream)), admission_(std::move(admission)) {}

    void accept(const http::request<http::empty_body>& request) {
        impl_.allSockets[this] = weak_from_this();
        // The WebSocket stream has time-outs of its own; the deadline left from the HTTP request
        // would otherwise cut the socket off.
        beast::get_lowest_layer(socket_).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = impl_.limits.requestTimeout;
        timeouts.idle_timeout = impl_.limits.idleTimeout;
        // With pings on, a quiet phone that still answers them stays connected, and the idle
        // time-out ends one that does not.
        timeouts.keep_alive_pings = true;
        socket_.set_option(timeouts);
        socket_.read_message_max(impl_.limits.maxMessageBytes);
        // Captures a plain this: socket_ is a member and stores the callback, so a shared pointer
        // here would keep the session alive for ever.
        socket_.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind != websocket::frame_type::close)
                controlFrame();
        });
        // A failed handshake leaves id_ at 0, so the events hear neither opened nor closed for it.
        socket_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            if (!error)
                self->opened();
        });
    }

    void send(std::string text) {
        if (closing_)
            return;
        // The message being written is still in queue_ and counts. With a limit of 3, a send that
        // finds three there closes the socket instead, so a slow reader cannot make the queue grow
        // without end.
        if (queue_.size() >= impl_.limits.maxQueuedMessages)
            return close(websocket::close_code::policy_error);
        queue_.push_back({std::move(text), {}});
        writeNext();
    }

    // closing_ is set at once though the close waits its turn: later sends are dropped and a
    // second close does nothing.
    void close(websocket::close_code code) {
        if (closing_)
            return;
        closing_ = true;
        queue_.push_back({{}, code});
        writeNext();
    }

    // Ends the connection without a close frame: the phone did not answer the close in time.
    void cutOff() { beast::get_lowest_layer(socket_).socket().close(); }

    // Reports the end if no handler has done so yet. admission_ is destroyed after this body, so
    // the place is given back after the report.
    ~SocketSession() {
        impl_.allSockets.erase(this);
        announceClosed();
    }

private:
    // Either a text or, when close is set, the close frame.
    struct Outgoing {
        std::string text;
        std::optional<websocket::close_code> close;
    };

    void opened() {
        id_ = impl_.nextId++;
        impl_.sockets[id_] = weak_from_this();
        impl_.events.opened(id_, admission_.address());
        // A handshake can finish after shutDown has gone through sockets, where this one was not
        // yet listed, so it starts its own close.
        if (impl_.stopping)
            close(websocket::close_code::going_away);
        read();
    }

    void read() {
        socket_.async_read(buffer_,
                           [self = shared_from_this()](beast::error_code error, std::size_t) {
                               self->messageRead(error);
                           });
    }

    // An error, the phone's own close among them, ends the loop: no further read is started.
    void messageRead(beast::error_code error) {
        if (error)
            return announceClosed();
        if (socket_.got_text())
            impl_.events.textMessage(id_, beast::buffers_to_string(buffer_.data()));
        else
            impl_.events.binaryMessage(id_);
        // async_read appends to the buffer, so a message left in it would be joined to the next
        // one.
        buffer_.consume(buffer_.size());
        read();
    }

    // A ping answered within the read that received it may not start a close of its own: the
    // close is posted behind it.
    void controlFrame() {
        // Counts in windows of a second, each opened by the first frame after the last one ran
        // out. With a limit of 10, the eleventh frame in a window posts the close; further ones
        // post it again, which closing_ makes harmless.
        const auto now = Clock::now();
        if (now - windowStart_ >= std::chrono::seconds(1)) {
            windowStart_ = now;
            controlFrames_ = 0;
        }
        if (++controlFrames_ > impl_.limits.maxControlFramesPerSecond)
            asio::post(socket_.get_executor(), [self = shared_from_this()] {
                self->close(websocket::close_code::policy_error);
            });
    }

    // Beast allows one write at a time on a stream, and writing_ keeps to that: a call during a
    // write returns, and written starts the next.
    void writeNext() {
        if (writing_ || queue_.empty())
            return;
        writing_ = true;
        // The entry stays in queue_ until it is written, because async_write reads its text in
        // place. A push_back on a deque leaves references to its elements valid.
        Outgoing& next = queue_.front();
        if (next.close) {
            socket_.async_close(
                *next.close, [self = shared_from_this()](beast::error_code) { self->written(); });
            return;
        }
        socket_.text(true);
        socket_.async_write(asio::buffer(next.text),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                // writing_ stays true after a failed write, so nothing more is
                                // sent on this socket.
                                if (error)
                                    return self->announceClosed();
                                self->written();
                            });
    }

    void written() {
        writing_ = false;
        queue_.pop_front();
        writeNext();
    }

    // Reached from a failed read, a failed write and the destructor; announced_ keeps the report
    // to one. An id of 0 means opened was never reported, so there is nothing to close.
    void announceClosed() {
        if (!id_ || announced_)
            return;
        announced_ = true;
        impl_.sockets.erase(id_);
        impl_.events.closed(id_);
    }

    Impl& impl_;
    websocket::stream<beast::tcp_stream> socket_;
    Admission admission_;
    beast::flat_buffer buffer_;
    ConnectionId id_ = 0;
    bool announced_ = false;
    std::deque<Outgoing> queue_;
    bool writing_ = false;
    bool closing_ = false;
    Clock::time_point windowStart_{};
    int controlFrames_ = 0;
};

void Transport::Impl::HttpSession::upgrade() {
    const auto& request = parser_->get();
    const auto origin = request[http::field::origin];
    const bool ownOrigin =
        std::find(impl_.origins.begin(), impl_.origins.end(),
                  std::string_view(origin.data(), origin.size())) != impl_.origins.end();
    if (pathOf(request.target()) != SocketPath || !ownOrigin)
        return refuse(http::status::forbidden);
    // The stream and the Admission are moved, so the connection keeps its one place in the counts.
    // This HttpSession ends with the handler now running.
    auto socket = std::make_shared<SocketSession>(impl_, std::move(stream_), std::move(admission_));
    socket->accept(parser_->release());
}

void Transport::Impl::accept() {
    acceptor.async_accept([self = shared_from_this()](beast::error_code error, tcp::socket socket) {
        if (self->stopping)
            return;
        if (!error) {
            // The peer may already be gone, and then it has no address to count; the socket is
            // dropped.
            beast::error_code unknown;
            const tcp::endpoint peer = socket.remote_endpoint(unknown);
            if (!unknown) {
                const std::string address = addressKey(peer.address());
                // find rather than [], so that a refused address leaves no entry behind.
                const auto byAddress = self->openByAddress.find(address);
                const int fromAddress =
                    byAddress == self->openByAddress.end() ? 0 : byAddress->second;
                // Past a limit the connection is closed unheard: the client sees it end.
                if (self->open < self->limits.maxConnections &&
                    fromAddress < self->limits.maxConnectionsPerAddress)
                    std::make_shared<HttpSession>(*self, std::move(socket),
                                                  Admission(*self, address))
                        ->start();
            }
        }
        // Also after an error or a refusal, so that one bad connection does not end the accepting.
        self->accept();
    });
}

void Transport::Impl::left(const std::string& address) {
    --open;
    if (--openByAddress[address] == 0)
        openByAddress.erase(address);
    // The last connection to end during a shutdown cancels the wait, so the thread need not sit
    // out CloseWait.
    if (stopping && open == 0)
        stopTimer.cancel();
}

void Transport::Impl::shutDown() {
    stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    // Walks a copy, because a session that ends here erases itself from the map being walked.
    for (const auto& [key, page] : std::map(pages))
        if (const auto session = page.lock())
            session->stop();
    // Only sockets past their handshake are listed here; the others close themselves in opened or
    // are cut off by the timer.
    for (const auto& [id, socket] : std::map(sockets))
        if (const auto session = socket.lock())
            session->close(websocket::close_code::going_away);
    if (open == 0)
        return;
    // A phone that does not answer the close in time is cut off. Every session then ends with
    // its last handler, and the thread's run returns with nothing left in its queue.
    stopTimer.expires_after(CloseWait);
    // An error means the timer was cancelled because the last connection has gone.
    stopTimer.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error)
            return;
        for (const auto& [key, socket] : std::map(self->allSockets))
            if (const auto session = socket.lock())
                session->cutOff();
    });
}

Transport::Transport(const TransportLimits& limits, TransportEvents& events)
    : impl_(std::make_shared<Impl>(limits, events)) {}

Transport::~Transport() {
    // Without start there is no thread, and so no session to end.
    if (!impl_->thread.joinable())
        return;
    // Posted, because the sessions belong to the network thread. After the join no event is
    // reported any more; the destructor must not run on that thread, which cannot join itself.
    asio::post(impl_->io, [impl = impl_] { impl->shutDown(); });
    impl_->thread.join();
}

unsigned short Transport::listen(const std::string& address, unsigned short port) {
    beast::error_code error;
    const asio::ip::address ip = asio::ip::make_address(address, error);
    if (error)
        throw std::system_error(error, address);
    tcp::acceptor& acceptor = impl_->acceptor;
    // Can run twice: it closes what a failed try left open. Once error is set, the later steps are
    // skipped and it keeps the reason.
    const auto bind = [&](unsigned short on) {
        error = {};
        if (acceptor.is_open())
            acceptor.close(error);
        acceptor.open(ip.is_v6() ? tcp::v6() : tcp::v4(), error);
        // Kept apart from error and not checked, so a system that refuses to serve both families
        // on one socket still gets its IPv6 listener.
        beast::error_code optional;
        if (ip.is_v6())
            acceptor.set_option(asio::ip::v6_only(false), optional);
#ifndef _WIN32
        // A port the last run left in TIME_WAIT is free again at once. Windows' option of this
        // name would let another program take the port from under the server.
        if (!error)
            acceptor.set_option(tcp::acceptor::reuse_address(true), error);
#endif
        if (!error)
            acceptor.bind(tcp::endpoint(ip, on), error);
        if (!error)
            acceptor.listen(ListenBacklog, error);
        return !error;
    };
    // Port 0 lets the system choose a free one. If 8765 fails, 0 is tried; if 0 itself was asked
    // for, it is not tried again.
    if (!bind(port) && (port == 0 || !bind(0)))
        throw std::system_error(error, address);
    // After a bind to 0 only the acceptor knows which port it got.
    return acceptor.local_endpoint().port();
}

void Transport::setOrigins(std::vector<std::string> origins) {
    impl_->origins = std::move(origins);
}

// The thread gets a plain pointer, which is enough because the destructor joins it while impl_ is
// still held.
void Transport::start() {
    impl_->accept();
    // The pending accept keeps the thread running until the shutdown closes the listener.
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

// The id is looked up when the post runs; if the socket has closed by then, the text is dropped.
void Transport::send(ConnectionId id, std::string text) {
    asio::post(impl_->io, [impl = impl_, id, text = std::move(text)]() mutable {
        if (const auto found = impl->sockets.find(id); found != impl->sockets.end())
            if (const auto socket = found->second.lock())
                socket->send(std::move(text));
    });
}

// Texts posted earlier for this socket go out before the close, as both pass through the same
// queues.
void Transport::close(ConnectionId id) {
    asio::post(impl_->io, [impl = impl_, id] {
        if (const auto found = impl->sockets.find(id); found != impl->sockets.end())
            if (const auto socket = found->second.lock())
                socket->close(websocket::close_code::policy_error);
    });
}

} // namespace phones
