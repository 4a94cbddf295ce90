#pragma once

#include "CalculatorFeature/CalculatorPreferences.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"

#include <cstdint>
#include <functional>

namespace kestrovane {

// The Calculator pane's preferences. Every setter saves the whole record and then
// signals the launcher, even when nothing changed. Main thread only.
class CalculatorSettingsModel {
public:
    CalculatorSettingsModel(CalculatorPreferencesClient client, std::function<void()> preferencesDidChange);

    [[nodiscard]] const CalculatorPreferences& preferences() const { return preferences_; }
    Signal<> preferencesChanged;

    // Stores what is saved; observers hear only of a different record.
    void reload();
    void setSyntaxHighlightingEnabled(bool isEnabled);
    void setColorDetectionEnabled(bool isEnabled);
    // Below 1 is stored as 1.
    void setRemBasePixels(std::int64_t pixels);

private:
    void saveAndSignal();

    CalculatorPreferences preferences_;
    CalculatorPreferencesClient client_;
    std::function<void()> preferencesDidChange_;
};

} // namespace kestrovane
