#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"

#include "KestrovaneShared/JsonDecoding.hpp"
#include "KestrovaneShared/JsonWriter.hpp"
#include "KestrovaneShared/StoredPath.hpp"
#include "KestrovaneShared/UserDefaultsStore.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace kestrovane {
namespace {

constexpr std::string_view shortcutEnabledKey = "ClipboardHistoryShortcutEnabled";
constexpr std::string_view keyCodeKey = "ClipboardHistoryShortcutKeyCode";
constexpr std::string_view modifiersKey = "ClipboardHistoryShortcutModifiers";
constexpr std::string_view sourceIconsKey = "ClipboardHistoryCaptureSourceApplicationIcons";
constexpr std::string_view retentionDaysKey = "ClipboardHistoryRetentionDays";
constexpr std::string_view ignoredApplicationsKey = "ClipboardHistoryIgnoredApplications";

void readUnsigned32(const UserDefaultsStore& defaults, std::string_view key, std::uint32_t& field) {
    const auto value = defaults.integerValue(key);
    if (value && *value >= 0 && *value <= std::numeric_limits<std::uint32_t>::max()) {
        field = static_cast<std::uint32_t>(*value);
    }
}

// Any retention other than the five stored numbers reads as a month; a missing
// one as for ever, since a store that never saved these preferences kept all.
ClipboardHistoryRetention readRetention(const UserDefaultsStore& defaults) {
    const auto days = defaults.integerValue(retentionDaysKey).value_or(0);
    return ClipboardHistoryRetentions::fromDays(days).value_or(ClipboardHistoryRetention::month);
}

std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key) {
    const auto* member = decoding::optionalMember(object, key);
    return member ? std::optional(decoding::string(*member, key)) : std::nullopt;
}

std::optional<std::vector<ClipboardIgnoredApplication>> decodedApplications(std::string_view stored) {
    const auto json = nlohmann::json::parse(stored, nullptr, false);
    if (!json.is_array()) {
        return std::nullopt;
    }
    std::vector<ClipboardIgnoredApplication> applications;
    try {
        for (const auto& object : json) {
            auto path = optionalString(object, "path");
            applications.push_back({
                .name = decoding::string(decoding::requiredMember(object, "name"), "name"),
                .applicationIdentifier = optionalString(object, "bundleIdentifier"),
                .path = path ? std::optional(stored_path::decoded(*path)) : std::nullopt,
            });
        }
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
    return applications;
}

std::string encodedApplications(const std::vector<ClipboardIgnoredApplication>& applications) {
    auto json = nlohmann::json::array();
    for (const auto& application : applications) {
        nlohmann::json object{{"name", application.name}};
        if (application.applicationIdentifier) {
            object["bundleIdentifier"] = *application.applicationIdentifier;
        }
        if (application.path) {
            object["path"] = stored_path::encoded(*application.path);
        }
        json.push_back(std::move(object));
    }
    try {
        return writeJson(json, JsonLayout::compact);
    } catch (const std::invalid_argument&) {
        return "[]";
    }
}

ClipboardHistoryPreferences loaded(const UserDefaultsStore& defaults) {
    auto preferences = ClipboardHistoryPreferenceDefaults::preferences();
    if (const auto enabled = defaults.boolValue(shortcutEnabledKey)) {
        preferences.isShortcutEnabled = *enabled;
    }
    readUnsigned32(defaults, keyCodeKey, preferences.shortcut.keyCode);
    readUnsigned32(defaults, modifiersKey, preferences.shortcut.modifiers);
    if (const auto icons = defaults.boolValue(sourceIconsKey)) {
        preferences.captureSourceApplicationIcons = *icons;
    }
    preferences.retention = readRetention(defaults);
    if (const auto stored = defaults.stringValue(ignoredApplicationsKey)) {
        if (auto applications = decodedApplications(*stored)) {
            preferences.ignoredApplications = std::move(*applications);
        }
    }
    return preferences;
}

} // namespace

ClipboardHistoryPreferencesClient ClipboardHistoryPreferencesClient::live(UserDefaultsStore& defaults) {
    return {
        .load = [&defaults] { return loaded(defaults); },
        .save =
            [&defaults](const ClipboardHistoryPreferences& preferences) {
                defaults.setBool(shortcutEnabledKey, preferences.isShortcutEnabled);
                defaults.setInteger(keyCodeKey, preferences.shortcut.keyCode);
                defaults.setInteger(modifiersKey, preferences.shortcut.modifiers);
                defaults.setBool(sourceIconsKey, preferences.captureSourceApplicationIcons);
                defaults.setInteger(retentionDaysKey, static_cast<std::int64_t>(preferences.retention));
                defaults.setString(ignoredApplicationsKey, encodedApplications(preferences.ignoredApplications));
            },
    };
}

} // namespace kestrovane
