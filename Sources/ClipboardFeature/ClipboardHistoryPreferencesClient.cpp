/*
 * Maps the clipboard history preferences to and from separate keys of a defaults store. Loading
 * starts from the built-in defaults and lays each readable stored value over them, so one bad
 * value does not cost the others; saving writes every value, with the ignored applications as a
 * single JSON string. The client holds only a reference to the store and caches nothing, so each
 * load reads the store afresh.
 */
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"

#include "KestrovaneShared/Defaults/StoredGlobalShortcut.hpp"
#include "KestrovaneShared/Defaults/StoredPath.hpp"
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

constexpr std::string_view shortcutName = "ClipboardHistory";
constexpr std::string_view sourceIconsKey = "ClipboardHistoryCaptureSourceApplicationIcons";
constexpr std::string_view retentionDaysKey = "ClipboardHistoryRetentionDays";
constexpr std::string_view ignoredApplicationsKey = "ClipboardHistoryIgnoredApplications";

// Any retention other than the five stored numbers reads as a month; a missing
// one as for ever, since a store that never saved these preferences kept all.
ClipboardHistoryRetention readRetention(const UserDefaultsStore& defaults) {
    // A missing value becomes 0, the number of `forever`. A stored 7 gives a week, while a stored
    // 5 matches no case and falls back to a month.
    const auto days = defaults.integerValue(retentionDaysKey).value_or(0);
    return ClipboardHistoryRetentions::fromDays(days).value_or(ClipboardHistoryRetention::month);
}

std::optional<std::vector<ClipboardIgnoredApplication>> decodedApplications(std::string_view stored) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // either, so the one check below covers both broken JSON and JSON of another shape.
    const auto json = nlohmann::json::parse(stored, nullptr, false);
    if (!json.is_array()) {
        return std::nullopt;
    }
    std::vector<ClipboardIgnoredApplication> applications;
    try {
        for (const auto& object : json) {
            auto path = decoding::optionalString(object, "path");
            applications.push_back({
                .name = decoding::string(decoding::requiredMember(object, "name"), "name"),
                .applicationIdentifier = decoding::optionalString(object, "bundleIdentifier"),
                .path = path ? std::optional(stored_path::decoded(*path)) : std::nullopt,
            });
        }
    } catch (const JsonDecodingError&) {
        // One entry that fails to decode rejects the whole list; the caller then keeps the default
        // applications instead of a shortened list.
        return std::nullopt;
    }
    return applications;
}

std::string encodedApplications(const std::vector<ClipboardIgnoredApplication>& applications) {
    auto json = nlohmann::json::array();
    for (const auto& application : applications) {
        nlohmann::json object{{"name", application.name}};
        // Absent fields are left out, not written as null. The key names here must stay the same
        // as those read in `decodedApplications`.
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
    StoredGlobalShortcut(shortcutName).load(defaults, preferences.isShortcutEnabled, preferences.shortcut);
    if (const auto icons = defaults.boolValue(sourceIconsKey)) {
        preferences.captureSourceApplicationIcons = *icons;
    }
    // Assigned even when nothing is stored, so the month in the defaults gives way to for ever in
    // a store without this key.
    preferences.retention = readRetention(defaults);
    if (const auto stored = defaults.stringValue(ignoredApplicationsKey)) {
        // A stored `[]` decodes to an empty list and replaces the defaults, so removing every
        // ignored application lasts across loads.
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
                StoredGlobalShortcut(shortcutName).save(defaults, preferences.isShortcutEnabled, preferences.shortcut);
                defaults.setBool(sourceIconsKey, preferences.captureSourceApplicationIcons);
                // The enumerator's value is the stored number, so renumbering the enum would
                // change the meaning of values already saved.
                defaults.setInteger(retentionDaysKey, static_cast<std::int64_t>(preferences.retention));
                defaults.setString(ignoredApplicationsKey, encodedApplications(preferences.ignoredApplications));
            },
    };
}

} // namespace kestrovane
