/*
 * Keeps the Calculator preferences in memory. Each setter changes one field and passes through
 * saveAndSignal(), while reload() takes the stored record and neither saves nor calls
 * preferencesDidChange_.
 */
#include "SettingsFeature/CalculatorSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>

namespace kestrovane {

// preferences_ must stay declared before client_: members are initialised in that order, and
// load() has to run before `client` is moved away.
CalculatorSettingsModel::CalculatorSettingsModel(CalculatorPreferencesClient client,
                                                 std::function<void()> preferencesDidChange)
    : preferences_(client.load()), client_(std::move(client)), preferencesDidChange_(std::move(preferencesDidChange)) {}

void CalculatorSettingsModel::reload() {
    assertMainThread();
    setIfChanged(preferences_, client_.load(), [this] { preferencesChanged.emit(); });
}

void CalculatorSettingsModel::setSyntaxHighlightingEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isSyntaxHighlightingEnabled = isEnabled;
    saveAndSignal();
}

void CalculatorSettingsModel::setColorDetectionEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isColorDetectionEnabled = isEnabled;
    saveAndSignal();
}

void CalculatorSettingsModel::setRemBasePixels(std::int64_t pixels) {
    assertMainThread();
    preferences_.remBasePixels = std::max<std::int64_t>(pixels, 1);
    saveAndSignal();
}

// Observers hear first and read the new values from memory; the launcher's callback comes after
// the save.
void CalculatorSettingsModel::saveAndSignal() {
    preferencesChanged.emit();
    client_.save(preferences_);
    preferencesDidChange_();
}

} // namespace kestrovane
