#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

enum class KestrovaneDeepLinkDestination { launcher, settings };

// Reads the application's own URLs ("kestrovane://launcher", "kestrovane://settings");
// every other URL names nothing. Interprets only, acts on nothing.
struct DeepLinkRouter {
    [[nodiscard]] static std::vector<KestrovaneDeepLinkDestination> destinations(const std::vector<std::string>& urls);

    // Whether the text is a URL of the application's own scheme, whatever it names.
    [[nodiscard]] static bool isApplicationURL(std::string_view text);
};

} // namespace kestrovane
