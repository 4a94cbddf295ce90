#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace kestrovane::test {

// An HTTP server on 127.0.0.1, at a port of its own, answering on its own thread
// from the routes it is given. Destroying it stops it once it listens and waits
// for its thread, so an owner whose routes reach its other members declares the
// server last.
class LocalHTTPServer {
public:
    using Routes = std::function<void(httplib::Server& server)>;

    explicit LocalHTTPServer(const Routes& routes);
    ~LocalHTTPServer();
    LocalHTTPServer(const LocalHTTPServer&) = delete;
    LocalHTTPServer& operator=(const LocalHTTPServer&) = delete;

    // "http://127.0.0.1:<port>".
    [[nodiscard]] std::string origin() const;
    // The origin followed by `path`, which starts with "/".
    [[nodiscard]] std::string url(std::string_view path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace kestrovane::test
