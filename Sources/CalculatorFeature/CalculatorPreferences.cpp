/*
 * Maps the calculator's settings to and from three keys of the defaults store, through a pair of
 * closures that share the same store reference.
 */
#include "CalculatorFeature/CalculatorPreferences.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

namespace kestrovane {
namespace {

// Loading and saving both use these keys; changing one would leave values already saved under the
// old key unread.
constexpr const char* colorDetectionKey = "calculator.isColorDetectionEnabled";
constexpr const char* syntaxHighlightingKey = "calculator.syntaxHighlightingEnabled";
constexpr const char* remBasePixelsKey = "calculator.remBasePixels";

CalculatorPreferences loadPreferences(const UserDefaultsStore& defaults) {
    // Starts from the struct's own initialisers, so each fallback is defined in one place. A
    // stored rem base of 0 or -4 is skipped and 16 stays.
    CalculatorPreferences preferences;
    preferences.isColorDetectionEnabled =
        defaults.boolValue(colorDetectionKey).value_or(preferences.isColorDetectionEnabled);
    preferences.isSyntaxHighlightingEnabled =
        defaults.boolValue(syntaxHighlightingKey).value_or(preferences.isSyntaxHighlightingEnabled);
    if (const auto pixels = defaults.integerValue(remBasePixelsKey); pixels && *pixels >= 1) {
        preferences.remBasePixels = *pixels;
    }
    return preferences;
}

} // namespace

CalculatorPreferencesClient CalculatorPreferencesClient::live(UserDefaultsStore& defaults) {
    return {
        [&defaults] { return loadPreferences(defaults); },
        [&defaults](const CalculatorPreferences& preferences) {
            defaults.setBool(colorDetectionKey, preferences.isColorDetectionEnabled);
            defaults.setBool(syntaxHighlightingKey, preferences.isSyntaxHighlightingEnabled);
            defaults.setInteger(remBasePixelsKey, preferences.remBasePixels);
        },
    };
}

} // namespace kestrovane
