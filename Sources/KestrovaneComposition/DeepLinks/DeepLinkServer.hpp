#pragma once

#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLocalServer;

namespace kestrovane {

// The running instance's side of the deep-link socket. Each connection from a
// process of this user carries one URL, with how its start was launched when it says;
// those of the application's own scheme go to `openURL` on the main loop, everything else is dropped. Needs a running
// Qt application; stops listening and removes the socket when destroyed.
class DeepLinkServer {
public:
    using OpenURL = std::function<void(const std::string& url, const std::optional<LaunchActivation>& activation)>;

    DeepLinkServer(const std::string& socketPath, OpenURL openURL);
    ~DeepLinkServer();
    DeepLinkServer(const DeepLinkServer&) = delete;
    DeepLinkServer& operator=(const DeepLinkServer&) = delete;

    // False when another instance already listens there or the socket could not be made.
    [[nodiscard]] bool isListening() const;

private:
    void acceptConnections();

    std::unique_ptr<QLocalServer> server_;
    OpenURL openURL_;
};

} // namespace kestrovane
