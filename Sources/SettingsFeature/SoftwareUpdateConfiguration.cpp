/*
 * Turns an optional feed address and key into a configuration, or into none when a check refuses
 * them. The caller isn't told which check failed.
 */
#include "SettingsFeature/SoftwareUpdateConfiguration.hpp"

#include "KestrovaneShared/Text/Base64.hpp"

namespace kestrovane {
namespace {

constexpr std::size_t publicKeyBytes = 32;

bool isAcceptableFeed(const std::string& feed) {
    const auto url = URL::parsed(feed);
    // Searches the raw text, so the marker is refused wherever it stands, even in an address that
    // parses.
    if (!url || feed.find("$(") != std::string::npos) {
        return false;
    }
    const auto& components = url->components();
    const auto host = url->host();
    return components.scheme == "https" && host && !host->empty() && !components.percentEncodedUser &&
           !components.percentEncodedFragment;
}

} // namespace

std::optional<SoftwareUpdateConfiguration>
SoftwareUpdateConfiguration::validated(const std::optional<std::string>& feed, const std::optional<std::string>& key) {
    if (!feed || !key || !isAcceptableFeed(*feed)) {
        return std::nullopt;
    }
    // Decoded only to measure it: 32 bytes take 44 characters, the last one "=".
    const auto keyBytes = base64Decoded(*key);
    if (!keyBytes || keyBytes->size() != publicKeyBytes) {
        return std::nullopt;
    }
    return SoftwareUpdateConfiguration{*URL::parsed(*feed), *key};
}

} // namespace kestrovane
