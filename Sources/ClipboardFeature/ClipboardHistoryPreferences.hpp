#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// How long entries stay; the value is a number of calendar days, 0 for ever.
enum class ClipboardHistoryRetention { day = 1, week = 7, month = 30, year = 365, forever = 0 };

namespace ClipboardHistoryRetentions {
inline constexpr std::array<ClipboardHistoryRetention, 5> allCases{
    ClipboardHistoryRetention::day, ClipboardHistoryRetention::week, ClipboardHistoryRetention::month,
    ClipboardHistoryRetention::year, ClipboardHistoryRetention::forever};

[[nodiscard]] std::optional<ClipboardHistoryRetention> fromDays(std::int64_t days);
[[nodiscard]] std::string_view title(ClipboardHistoryRetention retention);
// `now` moved back by the retention's calendar days in the system's current
// time zone (a day across a daylight-saving change is 23 or 25 hours); none
// for ever.
[[nodiscard]] std::optional<WallTime> cutoffDate(ClipboardHistoryRetention retention, WallTime now);
} // namespace ClipboardHistoryRetentions

struct ClipboardSourceApplication;

struct ClipboardIgnoredApplication {
    std::string name;
    std::optional<std::string> applicationIdentifier; // desktop-file id
    std::optional<std::string> path;                  // desktop entry path

    bool operator==(const ClipboardIgnoredApplication&) const = default;

    [[nodiscard]] const std::string& id() const;
    // By identifier, else by path, else by name; see the definition for how
    // each is normalised.
    [[nodiscard]] bool matches(const std::optional<std::string>& bundleIdentifier,
                               const std::optional<std::string>& name, const std::optional<std::string>& path) const;

    // Whether `ignored` keeps copies from `source` out: an application that matches
    // the source's entry, or any other desktop entry of its program, does.
    [[nodiscard]] static bool ignores(const std::vector<ClipboardIgnoredApplication>& ignored,
                                      const ClipboardSourceApplication& source);
};

struct ClipboardHistoryPreferences {
    bool isShortcutEnabled = true;
    KeyboardShortcutDescriptor shortcut = KeyboardShortcutDescriptor::clipboardHistoryShortcut;
    bool captureSourceApplicationIcons = true;
    ClipboardHistoryRetention retention = ClipboardHistoryRetention::month;
    std::vector<ClipboardIgnoredApplication> ignoredApplications;

    bool operator==(const ClipboardHistoryPreferences&) const = default;

    [[nodiscard]] std::optional<KeyboardShortcutDescriptor> activeShortcut() const;
};

namespace ClipboardHistoryPreferenceDefaults {
// The password managers of the desktop: "Passwords and Keys" and "KeePassXC".
[[nodiscard]] const std::vector<ClipboardIgnoredApplication>& ignoredApplications();
[[nodiscard]] ClipboardHistoryPreferences preferences();
} // namespace ClipboardHistoryPreferenceDefaults

class UserDefaultsStore;

// Loads and saves the preferences; both may be called from any thread.
struct ClipboardHistoryPreferencesClient {
    std::function<ClipboardHistoryPreferences()> load;
    std::function<void(const ClipboardHistoryPreferences&)> save;

    // Over the six "ClipboardHistory…" keys of `defaults`, which must outlive the
    // client. A missing value, or a key code or modifier mask outside the
    // unsigned 32-bit range, reads as its default; a missing retention reads as
    // for ever.
    [[nodiscard]] static ClipboardHistoryPreferencesClient live(UserDefaultsStore& defaults);
};

} // namespace kestrovane
