/*
 * Encodes the forwarding preferences as one JSON object and also stores them under three separate
 * keys in the defaults store. The two paths treat bad data differently: from_json rejects the
 * whole object when one custom application cannot be read, whereas the live client skips that
 * entry on load and carries it over on save.
 */
#include "MediaFeature/MediaKeyForwardingPreferences.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

constexpr const char* enabledKey = "MediaKeyForwarding.isEnabled";
constexpr const char* selectedKey = "MediaKeyForwarding.selectedApplication";
constexpr const char* customKey = "MediaKeyForwarding.customApplications";

// Turns a decoding failure into an empty result, which load uses to skip an element and save uses
// to recognise the ones to carry over.
std::optional<MediaKeyForwardingApplication> decoded(const nlohmann::json& element) {
    try {
        return element.get<MediaKeyForwardingApplication>();
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

// The stored list's elements, readable or not; empty when it is no JSON array.
std::vector<nlohmann::json> storedElements(const UserDefaultsStore& defaults) {
    const auto stored = defaults.jsonDataValue(customKey);
    // The type check matters because nlohmann's iterators also walk an object's values, which
    // would otherwise pass for list elements.
    if (!stored || !stored->is_array()) {
        return {};
    }
    return {stored->begin(), stored->end()};
}

} // namespace

void to_json(nlohmann::json& json, const MediaKeyForwardingPreferences& preferences) {
    json = {{"isEnabled", preferences.isEnabled}, {"customApplications", preferences.customApplications}};
    if (preferences.selectedApplicationBundleIdentifier) {
        json["selectedApplicationBundleIdentifier"] = *preferences.selectedApplicationBundleIdentifier;
    }
}

void from_json(const nlohmann::json& json, MediaKeyForwardingPreferences& preferences) {
    const auto& custom = decoding::requiredMember(json, "customApplications");
    if (!custom.is_array()) {
        // Checked by hand because get on a non-array would throw nlohmann's own type error instead
        // of the JsonDecodingError callers expect.
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "customApplications is not an array");
    }
    preferences = {
        .isEnabled = decoding::boolean(decoding::requiredMember(json, "isEnabled"), "isEnabled"),
        .selectedApplicationBundleIdentifier = decoding::optionalString(json, "selectedApplicationBundleIdentifier"),
        .customApplications = custom.get<std::vector<MediaKeyForwardingApplication>>(),
    };
}

// Both functions hold a reference to defaults, so the store must outlive the client and its
// copies.
MediaKeyForwardingPreferencesClient MediaKeyForwardingPreferencesClient::live(UserDefaultsStore& defaults) {
    return {
        [&defaults] {
            MediaKeyForwardingPreferences preferences;
            preferences.isEnabled = defaults.boolValue(enabledKey).value_or(false);
            preferences.selectedApplicationBundleIdentifier = defaults.stringValue(selectedKey);
            for (const auto& element : storedElements(defaults)) {
                if (auto application = decoded(element)) {
                    preferences.customApplications.push_back(std::move(*application));
                }
            }
            return preferences;
        },
        [&defaults](const MediaKeyForwardingPreferences& preferences) {
            defaults.setBool(enabledKey, preferences.isEnabled);
            if (preferences.selectedApplicationBundleIdentifier) {
                defaults.setString(selectedKey, *preferences.selectedApplicationBundleIdentifier);
            } else {
                // Removing the key lets the next load find no selection; otherwise the previously
                // stored one would come back.
                defaults.remove(selectedKey);
            }
            nlohmann::json custom = preferences.customApplications;
            // The old list must be read before setJsonData overwrites it. With A, an unreadable
            // entry and B stored, load gives A and B; saving A, B and C then stores A, B, C and
            // the unreadable entry last.
            for (auto& element : storedElements(defaults)) {
                if (!decoded(element)) {
                    custom.push_back(std::move(element));
                }
            }
            defaults.setJsonData(customKey, custom);
        },
    };
}

} // namespace kestrovane
