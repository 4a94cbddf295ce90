#pragma once

#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// A later launch's side of the deep-link socket. Plain sockets, no application
// object: it runs before the process decides whether it becomes the launcher.
struct DeepLinkHandOff {
    enum class Result { handedOver, noRunningInstance };

    // Sends each URL to the instance listening at `socketPath`, one connection per
    // URL, each with `activation` when given; with no URLs it only checks that one is listening.
    [[nodiscard]] static Result handOver(const std::string& socketPath, const std::vector<std::string>& urls,
                                         const std::optional<LaunchActivation>& activation = std::nullopt);

    // The arguments after the program path that are the application's own URLs, as a
    // desktop entry's "%u" passes them, whether or not they name a destination.
    [[nodiscard]] static std::vector<std::string> launchURLs(const std::vector<std::string>& arguments);

    // Whether no argument after the program path is one of the application's links.
    [[nodiscard]] static bool isPlainStart(const std::vector<std::string>& arguments);

    // What a launch that finds an instance running hands it: its links, or, when its
    // arguments hold none, the launcher's link, so a second plain start shows the panel.
    [[nodiscard]] static std::vector<std::string> secondLaunchURLs(const std::vector<std::string>& arguments);
};

} // namespace kestrovane
