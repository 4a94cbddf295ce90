/*
 * Holds the rules behind the clipboard history's settings: how long entries are kept, which
 * applications are ignored and what the defaults are. To decide whether a source is ignored,
 * identifiers, paths and names are each brought to a common form and then compared, for the source
 * itself and for the program's other entries.
 */
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <algorithm>
#include <filesystem>

namespace kestrovane {
namespace {

// A blank value counts as absent, so two blank identifiers never make a match.
std::optional<std::string> nonEmptyLowercased(std::optional<std::string> value) {
    if (!value) {
        return std::nullopt;
    }
    auto trimmed = text::trimmed(*value);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return text::lowercased(trimmed);
}

// "/opt/App/../Tool/" becomes "/opt/tool". The work is on the text alone: links are not followed
// and the file need not exist.
std::optional<std::string> standardizedPath(const std::optional<std::string>& path) {
    if (!path) {
        return std::nullopt;
    }
    const auto trimmed = text::trimmed(*path);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    auto normal = std::filesystem::path(PathResolver::expandingTilde(trimmed)).lexically_normal().string();
    // Normalizing keeps a trailing slash, which would set "/opt/tool/" apart from "/opt/tool". The
    // size check keeps the root "/" from becoming empty.
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return text::lowercased(normal);
}

std::string foldedName(std::string_view name) {
    return text::lowercased(text::foldedCaseAndDiacritics(text::trimmed(name)));
}

} // namespace

namespace ClipboardHistoryRetentions {

// The enumerators' own values are the numbers of days, so a number that equals none of them gives
// no retention.
std::optional<ClipboardHistoryRetention> fromDays(std::int64_t days) {
    for (const auto retention : allCases) {
        if (static_cast<std::int64_t>(retention) == days) {
            return retention;
        }
    }
    return std::nullopt;
}

std::string_view title(ClipboardHistoryRetention retention) {
    switch (retention) {
    case ClipboardHistoryRetention::day:
        return "Day";
    case ClipboardHistoryRetention::week:
        return "Week";
    case ClipboardHistoryRetention::month:
        return "Month";
    case ClipboardHistoryRetention::year:
        return "Year";
    case ClipboardHistoryRetention::forever:
        return "Forever";
    }
    return "Forever";
}

std::optional<WallTime> cutoffDate(ClipboardHistoryRetention retention, WallTime now) {
    // Tested first, so the value of `forever` is never subtracted as days; without a cutoff,
    // expiredEntries finds nothing.
    if (retention == ClipboardHistoryRetention::forever) {
        return std::nullopt;
    }
    return LocalCalendar::current().addingDays(now, -static_cast<int>(retention));
}

} // namespace ClipboardHistoryRetentions

// Takes the identifier, then the path, then the name. The result refers to a member, so it must
// not be used after the object is gone or changed.
const std::string& ClipboardIgnoredApplication::id() const {
    if (applicationIdentifier) {
        return *applicationIdentifier;
    }
    return path ? *path : name;
}

// Any one of the three is enough, and a mismatch in one does not rule out the next: a source named
// "keepassxc" under another identifier and path still matches an entry named "KeePassXC".
bool ClipboardIgnoredApplication::matches(const std::optional<std::string>& bundleIdentifier,
                                          const std::optional<std::string>& otherName,
                                          const std::optional<std::string>& otherPath) const {
    const auto ownIdentifier = nonEmptyLowercased(applicationIdentifier);
    const auto givenIdentifier = nonEmptyLowercased(bundleIdentifier);
    if (ownIdentifier && givenIdentifier && *ownIdentifier == *givenIdentifier) {
        return true;
    }
    const auto ownPath = standardizedPath(path);
    const auto givenPath = standardizedPath(otherPath);
    if (ownPath && givenPath && *ownPath == *givenPath) {
        return true;
    }
    return foldedName(name) == foldedName(otherName.value_or(""));
}

bool ClipboardIgnoredApplication::ignores(const std::vector<ClipboardIgnoredApplication>& ignored,
                                          const ClipboardSourceApplication& source) {
    const auto isIgnored = [&ignored](const ClipboardSourceApplication& entry) {
        return std::ranges::any_of(ignored, [&entry](const ClipboardIgnoredApplication& application) {
            return application.matches(entry.bundleIdentifier, entry.localizedName, entry.bundlePath);
        });
    };
    // Looks one level deep: the other entries are checked themselves, but not the entries they may
    // list in turn.
    return isIgnored(source) || std::ranges::any_of(source.otherEntriesOfProgram, isIgnored);
}

std::optional<KeyboardShortcutDescriptor> ClipboardHistoryPreferences::activeShortcut() const {
    return isShortcutEnabled ? std::optional(shortcut) : std::nullopt;
}

namespace ClipboardHistoryPreferenceDefaults {

const std::vector<ClipboardIgnoredApplication>& ignoredApplications() {
    // Built on the first call and shared by all later ones, so the returned reference stays valid.
    static const std::vector<ClipboardIgnoredApplication> applications{
        {"Passwords and Keys", "org.gnome.seahorse.Application.desktop",
         "/usr/share/applications/org.gnome.seahorse.Application.desktop"},
        {"KeePassXC", "org.keepassxc.KeePassXC.desktop", "/usr/share/applications/org.keepassxc.KeePassXC.desktop"},
    };
    return applications;
}

ClipboardHistoryPreferences preferences() {
    return {
        .isShortcutEnabled = true,
        .shortcut = KeyboardShortcutDescriptor::clipboardHistoryShortcut,
        .captureSourceApplicationIcons = true,
        .retention = ClipboardHistoryRetention::month,
        .ignoredApplications = ignoredApplications(),
    };
}

} // namespace ClipboardHistoryPreferenceDefaults
} // namespace kestrovane
