/*
 * Picks the application's links out of a launch's arguments and writes them to the Unix socket of
 * an instance that is already listening. The first connection doubles as the test for such an
 * instance, so its failure is what tells the caller that none is running. Later trouble with a
 * single link does not change that result.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkHandOff.hpp"

#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinksLogger.hpp"
#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

namespace kestrovane {
namespace {

// A connection to the listening instance; closed when nobody listens there.
FileDescriptor connectTo(const std::string& socketPath) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A path as long as the array is refused too, since its terminating zero needs a byte: where
    // sun_path has 108 bytes, as on Linux, the longest path is 107.
    if (!socket.isOpen() || socketPath.size() >= sizeof address.sun_path) {
        return {};
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // A hung instance must not hang the launch that hands it a URL.
    const timeval timeout{2, 0};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // On Linux the send timeout bounds this wait as well, so it has to be set before connecting.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    return socket;
}

void send(const FileDescriptor& socket, const std::string& url) {
    const auto message = url + "\n";
    std::size_t written = 0;
    while (written < message.size()) {
        // MSG_NOSIGNAL turns a peer that has closed its end into an error here; without it SIGPIPE
        // would by default end the process.
        const auto result = ::send(socket.get(), message.data() + written, message.size() - written, MSG_NOSIGNAL);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            deepLinksLogger().error(std::string("Could not hand a link to the running instance: ") +
                                    std::strerror(errno));
            return;
        }
        // A stream socket may take only part of the message: if 60 of 100 bytes went out, the next
        // round sends the other 40.
        written += static_cast<std::size_t>(result);
    }
}

} // namespace

DeepLinkHandOff::Result DeepLinkHandOff::handOver(const std::string& socketPath, const std::vector<std::string>& urls,
                                                  const std::optional<LaunchActivation>& activation) {
    // Connecting comes before looking at the URLs, so an empty list still finds out whether an
    // instance listens.
    auto socket = connectTo(socketPath);
    if (!socket.isOpen()) {
        return Result::noRunningInstance;
    }
    for (std::size_t index = 0; index < urls.size(); ++index) {
        // The first URL uses the connection made above. If a later connection fails, that URL is
        // skipped and the next one tries again.
        if (index > 0) {
            socket = connectTo(socketPath);
        }
        if (socket.isOpen()) {
            // With an activation the message is two lines, the URL and then the activation; send()
            // adds the final line feed.
            send(socket, activation ? urls[index] + "\n" + activation->line() : urls[index]);
        }
    }
    return Result::handedOver;
}

std::vector<std::string> DeepLinkHandOff::launchURLs(const std::vector<std::string>& arguments) {
    std::vector<std::string> urls;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        if (DeepLinkRouter::isApplicationURL(arguments[index])) {
            urls.push_back(arguments[index]);
        }
    }
    return urls;
}

bool DeepLinkHandOff::isPlainStart(const std::vector<std::string>& arguments) {
    // The size test also keeps std::next from stepping past the end of an empty list.
    return arguments.size() <= 1 ||
           std::none_of(std::next(arguments.begin()), arguments.end(),
                        [](const std::string& argument) { return DeepLinkRouter::isApplicationURL(argument); });
}

std::vector<std::string> DeepLinkHandOff::secondLaunchURLs(const std::vector<std::string>& arguments) {
    // The result always holds a link: when this is no plain start, launchURLs() finds at least
    // one.
    return isPlainStart(arguments) ? std::vector<std::string>{"kestrovane://launcher"} : launchURLs(arguments);
}

} // namespace kestrovane
