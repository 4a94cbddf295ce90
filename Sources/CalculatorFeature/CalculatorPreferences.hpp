#pragma once

#include <cstdint>
#include <functional>

namespace kestrovane {

class UserDefaultsStore;

// The calculator's settings. Only colour detection changes what it answers;
// the other two are kept for the settings window.
struct CalculatorPreferences {
    bool isColorDetectionEnabled = false;
    bool isSyntaxHighlightingEnabled = true;
    std::int64_t remBasePixels = 16;

    bool operator==(const CalculatorPreferences&) const = default;
};

// Loads and saves the preferences; both are safe from any thread.
struct CalculatorPreferencesClient {
    std::function<CalculatorPreferences()> load;
    std::function<void(const CalculatorPreferences&)> save;

    // Over "calculator.isColorDetectionEnabled", "calculator.syntaxHighlightingEnabled"
    // and "calculator.remBasePixels" of `defaults`, which must outlive the client.
    // A missing or unreadable value reads as its default, and so does a rem base
    // below 1, which saving keeps as given.
    [[nodiscard]] static CalculatorPreferencesClient live(UserDefaultsStore& defaults);
};

} // namespace kestrovane
