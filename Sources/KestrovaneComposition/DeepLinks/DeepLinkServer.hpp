#pragma once

#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace kestrovane {

// The running instance's side of the deep-link socket. Each connection from a
// process of this user carries one URL; those the deep-link router accepts go to
// `openURL` on the main loop, everything else is dropped. Needs a running Qt
// application; stops listening and removes the socket when destroyed.
class DeepLinkServer {
public:
    DeepLinkServer(const std::string& socketPath, std::function<void(const std::string& url)> openURL);
    ~DeepLinkServer();
    DeepLinkServer(const DeepLinkServer&) = delete;
    DeepLinkServer& operator=(const DeepLinkServer&) = delete;

    // False when another instance already listens there or the socket could not be made.
    [[nodiscard]] bool isListening() const;

private:
    void acceptConnections();

    std::unique_ptr<QLocalServer> server_;
    std::function<void(const std::string& url)> openURL_;
};

} // namespace kestrovane
