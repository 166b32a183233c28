// velk serve's HTTP/1.1 server, on Boost.Beast: one thread, keep-alive
// connections, GET and HEAD only, the Host header checked against the
// address the client reached, the request head capped. What a request asks
// for is the handler's (ServeCommand.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "VelkIdentify.h"

VELK_IDENTIFY(sHttpServerId, "HttpServer.h");

namespace velkcli {

struct HttpAnswer {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    std::string location;  // for a redirect (303)
};

// A request the server has checked: its method is GET or HEAD and its
// Host header names this server. target is the request target as sent
// ("/word/dogs?x=1"), still percent-encoded.
using HttpHandler = std::function<HttpAnswer(std::string_view target)>;

struct HttpSettings {
    std::string host = "127.0.0.1";  // an address or a name resolved once
    int port = 0;                    // 0: a free port
};

// Limits of a request: the head (request line and header fields), the
// target within it, and a body (a GET's, read and ignored).
constexpr size_t kMaxRequestHead = 8192;
constexpr size_t kMaxRequestTarget = 4096;
constexpr size_t kMaxRequestBody = 16384;

// Listens, prints the server's URL as the first line of standard output,
// and answers until SIGTERM or SIGINT: returns 0 then, or reports why it
// cannot listen and returns 1.
int runHttpServer(const HttpSettings& settings, const HttpHandler& handler);

}  // namespace velkcli
