// velk serve's HTTP/1.1 server on Boost.Beast (header-only: the program
// needs no further shared library). One thread runs every connection: the
// commands the handler runs share the calling thread's output streams and a
// few of the companion's walks, and each answers in microseconds.
#include "HttpServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"

VELK_IDENTIFY(sHttpServerCppId, "HttpServer.cpp");

namespace velkcli {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// How long a connection may stay idle between requests, or take to send
// one.
constexpr auto kIdleTime = std::chrono::seconds(30);

// An IPv4 address an IPv6 socket holds (::ffff:127.0.0.1) as IPv4.
asio::ip::address unmapAddress(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address;
}

std::string nameAddress(const asio::ip::address& mapped) {
    asio::ip::address address = unmapAddress(mapped);
    return address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
}

std::string_view toView(beast::string_view text) {
    return {text.data(), text.size()};
}

bool isLoopback(const asio::ip::address& address) {
    return unmapAddress(address).is_loopback();
}

// What every connection shares.
struct Server {
    const HttpHandler& handler;
    std::string hostName;  // --host as given when it is a name, else empty
    int port = 0;
};

class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(tcp::socket socket, const Server& server)
        : stream_(std::move(socket)), server_(server) {
        beast::error_code ec;
        tcp::endpoint local = stream_.socket().local_endpoint(ec);
        if (!ec) collectHostNames(local.address());
    }

    void readRequest() {
        parser_.emplace();
        parser_->header_limit(kMaxRequestHead);
        parser_->body_limit(kMaxRequestBody);
        stream_.expires_after(kIdleTime);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->answerRequest(ec); });
    }

  private:
    // The Host header values that name this server: the address the client
    // connected to with the port, localhost on a loopback address, and the
    // name --host gave. A page of another site that a name of its own led
    // to this address (DNS rebinding) sends its own name and is refused.
    void collectHostNames(const asio::ip::address& local) {
        std::string port = ":" + std::to_string(server_.port);
        std::vector<std::string> names = {nameAddress(local)};
        if (isLoopback(local)) names.emplace_back("localhost");
        if (!server_.hostName.empty()) names.push_back(lowerAscii(server_.hostName));
        for (const std::string& name : names) {
            hostNames_.push_back(name + port);
            if (server_.port == 80) hostNames_.push_back(name);
        }
    }

    bool namesThisServer(std::string_view host) const {
        std::string lower = lowerAscii(host);
        for (const std::string& name : hostNames_) {
            if (lower == name) return true;
        }
        return false;
    }

    // The head was over its limit: 414 when the request line alone was (the
    // parser read no target), else 431.
    int classifyLongHead() const { return parser_->get().target().empty() ? 414 : 431; }

    void answerRequest(beast::error_code ec) {
        if (ec == http::error::header_limit) return refuse(classifyLongHead());
        if (ec == http::error::body_limit) return refuse(413);
        if (ec && ec.category() == http::make_error_code(http::error::end_of_stream).category()) {
            // A connection closed between requests ends quietly.
            if (ec == http::error::end_of_stream) return close();
            return refuse(400);
        }
        if (ec) return close();  // a timeout, a reset
        const http::request<http::string_body>& request = parser_->get();
        bool head = request.method() == http::verb::head;
        if (request.method() != http::verb::get && !head) {
            HttpAnswer answer{405, "text/plain; charset=utf-8", "GET and HEAD only\n", ""};
            return send(answer, head, request.keep_alive(), "GET, HEAD");
        }
        if (!namesThisServer(toView(request[http::field::host]))) {
            HttpAnswer answer{403, "text/plain; charset=utf-8",
                              "the Host header does not name this server\n", ""};
            return send(answer, head, false, "");
        }
        std::string_view target = toView(request.target());
        if (target.size() > kMaxRequestTarget) return refuse(414);
        send(server_.handler(target), head, request.keep_alive(), "");
    }

    // A request the server cannot read to its end: answered, then closed.
    void refuse(int status) {
        std::string reason(http::obsolete_reason(static_cast<http::status>(status)));
        send(HttpAnswer{status, "text/plain; charset=utf-8", reason + "\n", ""}, false, false, "");
    }

    void send(const HttpAnswer& answer, bool head, bool keepAlive, std::string_view allow) {
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(answer.status));
        response_.set(http::field::server, "velk");
        response_.set(http::field::content_type, answer.contentType);
        response_.set("X-Content-Type-Options", "nosniff");
        response_.set("Referrer-Policy", "no-referrer");
        response_.set("Content-Security-Policy",
                      "default-src 'self'; style-src 'self' 'unsafe-inline'; "
                      "frame-ancestors 'none'");
        if (!allow.empty()) response_.set(http::field::allow, std::string(allow));
        if (!answer.location.empty()) response_.set(http::field::location, answer.location);
        response_.keep_alive(keepAlive);
        response_.body() = answer.body;
        response_.prepare_payload();
        if (head) response_.body().clear();  // the length stays that of GET's body
        http::async_write(stream_, response_,
                          [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                              if (ec || !keepAlive) return self->close();
                              self->readRequest();
                          });
    }

    // Ends the connection after its last answer: no more is sent, and what
    // the client still sends (the rest of a refused request) is read and
    // dropped for up to a second, so that closing with unread bytes does
    // not reset the connection before the client has read the answer.
    void close() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.expires_after(std::chrono::seconds(1));
        drain();
    }

    void drain() {
        buffer_.consume(buffer_.size());
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, size_t) {
                                    if (!ec) self->drain();
                                });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    const Server& server_;
    std::vector<std::string> hostNames_;
};

void acceptConnections(tcp::acceptor& acceptor, const Server& server) {
    acceptor.async_accept([&acceptor, &server](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;  // closed: the server ends
        if (!ec) {
            // No Nagle delay: an answer is written whole, and a client on a
            // kept connection waits for it.
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<Session>(std::move(socket), server)->readRequest();
        }
        acceptConnections(acceptor, server);
    });
}

bool isAddressText(const std::string& host) {
    beast::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

}  // namespace

int runHttpServer(const HttpSettings& settings, const HttpHandler& handler) {
    asio::io_context context(1);
    beast::error_code ec;
    tcp::resolver resolver(context);
    auto found = resolver.resolve(settings.host, std::to_string(settings.port),
                                  tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) {
        std::fprintf(errorStream(), "velk: cannot resolve --host %s: %s\n", settings.host.c_str(),
                     ec.message().c_str());
        return kNotFound;
    }
    tcp::endpoint endpoint = found.begin()->endpoint();
    if (!isLoopback(endpoint.address())) {
        std::fprintf(errorStream(),
                     "velk: warning: listening on %s, where other machines can reach this "
                     "server; it has no access control\n",
                     nameAddress(endpoint.address()).c_str());
    }
    tcp::acceptor acceptor(context);
    if (acceptor.open(endpoint.protocol(), ec) ||
        acceptor.set_option(asio::socket_base::reuse_address(true), ec) ||
        acceptor.bind(endpoint, ec) ||
        acceptor.listen(asio::socket_base::max_listen_connections, ec)) {
        std::fprintf(errorStream(), "velk: cannot listen on %s port %d: %s\n",
                     settings.host.c_str(), settings.port, ec.message().c_str());
        return kNotFound;
    }
    tcp::endpoint bound = acceptor.local_endpoint(ec);
    Server server{handler, isAddressText(settings.host) ? "" : settings.host, bound.port()};
    asio::signal_set signals(context, SIGINT, SIGTERM);
    signals.async_wait([&](beast::error_code, int) {
        acceptor.close(ec);
        context.stop();
    });
    acceptConnections(acceptor, server);
    std::fprintf(answerStream(), "http://%s:%d/\n", nameAddress(bound.address()).c_str(),
                 server.port);
    std::fflush(answerStream());
    context.run();
    return kFound;
}

}  // namespace velkcli
