#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// The update feed this build was configured with, once it has been checked.
struct SoftwareUpdateConfiguration {
    URL feedURL;
    std::string publicKey; // the Base64 text as given, not the key's bytes

    // Both present; the feed an https address with a host, without user,
    // password or fragment, and with no unexpanded "$(" left in it; the key
    // standard Base64 of exactly 32 bytes with nothing else in the text.
    [[nodiscard]] static std::optional<SoftwareUpdateConfiguration> validated(const std::optional<std::string>& feed,
                                                                              const std::optional<std::string>& key);

    bool operator==(const SoftwareUpdateConfiguration&) const = default;
};

} // namespace kestrovane
