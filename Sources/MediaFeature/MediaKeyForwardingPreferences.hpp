#pragma once

#include "MediaFeature/MediaKeyForwardingApplication.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class UserDefaultsStore;

// Whether the media keys go to one chosen player, and which.
struct MediaKeyForwardingPreferences {
    bool isEnabled = false;
    std::optional<std::string> selectedApplicationBundleIdentifier{};
    std::vector<MediaKeyForwardingApplication> customApplications{};

    bool operator==(const MediaKeyForwardingPreferences&) const = default;
};

// {"isEnabled", "selectedApplicationBundleIdentifier" (only when present),
// "customApplications"}. Decoding throws JsonDecodingError.
void to_json(nlohmann::json& json, const MediaKeyForwardingPreferences& preferences);
void from_json(const nlohmann::json& json, MediaKeyForwardingPreferences& preferences);

// Load and save, callable from any thread.
struct MediaKeyForwardingPreferencesClient {
    std::function<MediaKeyForwardingPreferences()> load;
    std::function<void(const MediaKeyForwardingPreferences&)> save;

    // Over "MediaKeyForwarding.isEnabled", "MediaKeyForwarding.selectedApplication" and
    // "MediaKeyForwarding.customApplications" (data holding a JSON array). A custom
    // application that cannot be read is left out of what loads, but kept in the store:
    // saving writes it back after the applications given.
    [[nodiscard]] static MediaKeyForwardingPreferencesClient live(UserDefaultsStore& defaults);
};

} // namespace kestrovane
