/*
 * Binds the port in the constructor before starting the thread, so the origin is known once
 * construction returns; the thread then serves until the destructor stops and joins it.
 */
#include "Support/HTTP/LocalHTTPServer.hpp"

#include <httplib.h>

#include <chrono>

namespace kestrovane::test {

LocalHTTPServer::LocalHTTPServer(const Routes& routes) : server_(std::make_unique<httplib::Server>()) {
    // Routes go in before the thread starts, so the handlers are never added while requests are
    // being served.
    routes(*server_);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The raw pointer stays valid because the destructor joins the thread before `server_` is
    // destroyed.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
}

LocalHTTPServer::~LocalHTTPServer() {
    // stop() only reaches a server that already listens; stopped earlier, the
    // thread would listen for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    server_->stop();
    thread_.join();
}

std::string LocalHTTPServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string LocalHTTPServer::url(std::string_view path) const {
    return origin() + std::string(path);
}

} // namespace kestrovane::test
