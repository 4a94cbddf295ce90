#pragma once

#include <string>
#include <vector>

namespace kestrovane {

enum class KestrovaneDeepLinkDestination { launcher, settings };

// Reads the application's own URLs ("kestrovane://launcher", "kestrovane://settings");
// every other URL names nothing. Interprets only, acts on nothing.
struct DeepLinkRouter {
    [[nodiscard]] static std::vector<KestrovaneDeepLinkDestination> destinations(const std::vector<std::string>& urls);
};

} // namespace kestrovane
