/*
 * Loads and saves the calendar preferences in a key-value store through a pair of closures.
 * Loading decides for each key what an absent value means, while saving writes or removes every
 * key, so a later load sees no leftovers of earlier choices. The closures hold a reference to the
 * store and no copy of the preferences, so each load reads the store anew.
 */
#include "CalendarFeature/CalendarPreferences.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsReadings.hpp"
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {
namespace {

constexpr std::string_view isEnabledKey = "calendar.isEnabled";
constexpr std::string_view enabledCalendarIDsKey = "calendar.enabledCalendarIDs";
constexpr std::string_view showAllDayEventsKey = "calendar.showAllDayEvents";
constexpr std::string_view visibilityWindowMinutesKey = "calendar.visibilityWindowMinutes";
constexpr std::string_view defaultCalendarAppBundleIDKey = "calendar.defaultCalendarAppBundleID";
constexpr std::string_view meetingBrowserBundleIDKey = "calendar.meetingBrowserBundleID";

// The qualified call picks the two-argument reader declared directly in kestrovane; this overload
// only adds the fallback for an absent key.
bool booleanReading(const UserDefaultsStore& store, std::string_view key, bool missing) {
    return store.contains(key) ? kestrovane::booleanReading(store, key) : missing;
}

// An absent key gives `missing`, but a key that is present and yields no number gives 0. A stored
// 12.7 that only doubleValue can read becomes 12, since the cast drops the fraction.
std::int64_t integerReading(const UserDefaultsStore& store, std::string_view key, std::int64_t missing) {
    if (!store.contains(key)) {
        return missing;
    }
    if (const auto value = store.integerValue(key)) {
        return *value;
    }
    if (const auto number = store.doubleValue(key)) {
        return static_cast<std::int64_t>(*number);
    }
    return 0;
}

std::set<std::string> identifiersReading(const UserDefaultsStore& store) {
    std::set<std::string> identifiers;
    for (const auto piece : text::nonEmptyPieces(store.stringValue(enabledCalendarIDsKey).value_or(""), '\n')) {
        identifiers.emplace(piece);
    }
    return identifiers;
}

std::optional<std::string> trimmedBundleID(const std::optional<std::string>& bundleID) {
    return bundleID ? nonEmptyTrimmed(*bundleID) : std::nullopt;
}

// Having no bundle ID is stored as an absent key, so clearing the choice erases an earlier one
// instead of leaving it to be loaded again.
void saveBundleID(UserDefaultsStore& store, std::string_view key, const std::optional<std::string>& bundleID) {
    if (const auto trimmed = trimmedBundleID(bundleID)) {
        store.setString(key, *trimmed);
    } else {
        store.remove(key);
    }
}

} // namespace

const CalendarPreferences& CalendarPreferences::defaultPreferences() {
    static const CalendarPreferences preferences;
    return preferences;
}

CalendarPreferencesClient CalendarPreferencesClient::userDefaults(UserDefaultsStore& store) {
    // The defaults are a function-local static, so the reference captured by `load` stays valid
    // after this function returns.
    const auto& defaults = CalendarPreferences::defaultPreferences();
    return {
        .load =
            [&store, &defaults] {
                return CalendarPreferences{
                    .isEnabled = booleanReading(store, isEnabledKey, defaults.isEnabled),
                    .enabledCalendarIDs = identifiersReading(store),
                    .showAllDayEvents = booleanReading(store, showAllDayEventsKey, defaults.showAllDayEvents),
                    .visibilityWindowMinutes =
                        integerReading(store, visibilityWindowMinutesKey, defaults.visibilityWindowMinutes),
                    .defaultCalendarAppBundleID = trimmedBundleID(store.stringValue(defaultCalendarAppBundleIDKey)),
                    .meetingBrowserBundleID = trimmedBundleID(store.stringValue(meetingBrowserBundleIDKey)),
                };
            },
        .save =
            [&store](const CalendarPreferences& preferences) {
                store.setBool(isEnabledKey, preferences.isEnabled);
                std::string identifiers;
                for (const auto& identifier : preferences.enabledCalendarIDs) {
                    // Comparing addresses finds the set's first element, which gets no separator:
                    // "a" and "b" are joined as a, newline, b. An identifier must not hold a
                    // newline itself, as loading splits there.
                    identifiers += (&identifier == &*preferences.enabledCalendarIDs.begin() ? "" : "\n") + identifier;
                }
                store.setString(enabledCalendarIDsKey, identifiers);
                store.setBool(showAllDayEventsKey, preferences.showAllDayEvents);
                store.setInteger(visibilityWindowMinutesKey, preferences.visibilityWindowMinutes);
                saveBundleID(store, defaultCalendarAppBundleIDKey, preferences.defaultCalendarAppBundleID);
                saveBundleID(store, meetingBrowserBundleIDKey, preferences.meetingBrowserBundleID);
            },
    };
}

} // namespace kestrovane
