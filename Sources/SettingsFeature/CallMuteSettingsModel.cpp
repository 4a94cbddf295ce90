/*
 * Holds working copies of the call-mute preferences and the accessibility status, and signals
 * observers as they change. An edit goes into the copy first, then to the observers, and last to
 * the client's save, so observers run before the new value is stored. Status and failure updates
 * pass through two private setters that compare before they signal.
 */
#include "SettingsFeature/CallMuteSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

namespace kestrovane {

// Members initialise in declaration order, so both clients are read here before they are moved
// into their own members. Declaring the clients first would make these reads use moved-from
// arguments.
CallMuteSettingsModel::CallMuteSettingsModel(CallMutePreferencesClient preferencesClient,
                                             SettingsCallMuteClient runtime)
    : preferences_(preferencesClient.load()), accessibilityStatus_(runtime.accessibilityStatus()),
      preferencesClient_(std::move(preferencesClient)), runtime_(std::move(runtime)) {}

void CallMuteSettingsModel::reload() {
    assertMainThread();
    setIfChanged(preferences_, preferencesClient_.load(), [this] { preferencesChanged.emit(); });
    setAccessibilityStatus(runtime_.accessibilityStatus());
    setAccessibilitySettingsFailure(std::nullopt);
}

void CallMuteSettingsModel::setShortcutEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isShortcutEnabled = isEnabled;
    preferencesChanged.emit();
    preferencesClient_.save(preferences_);
}

void CallMuteSettingsModel::setShortcut(const KeyboardShortcutDescriptor& shortcut) {
    assertMainThread();
    preferences_.shortcut = shortcut;
    // Observers hear twice: here with the new shortcut and the old switch state, then with the
    // switch on. The single save follows both, so the half-changed pair is not stored.
    preferencesChanged.emit();
    preferences_.isShortcutEnabled = true;
    preferencesChanged.emit();
    preferencesClient_.save(preferences_);
}

void CallMuteSettingsModel::requestAccessibilityPermission() {
    assertMainThread();
    setAccessibilityStatus(runtime_.requestAccessibilityPermission());
}

void CallMuteSettingsModel::openAccessibilitySettings() {
    assertMainThread();
    // Bound through the weak factory because the answer may arrive after the model is destroyed. A
    // successful opening clears an earlier failure.
    runtime_.openAccessibilitySettings(weakFactory_.bind([](CallMuteSettingsModel& self, bool opened) {
        self.setAccessibilitySettingsFailure(opened ? std::nullopt
                                                    : std::optional(std::string(noAccessibilitySettings)));
    }));
}

void CallMuteSettingsModel::setAccessibilityStatus(SettingsCallMuteAccessibilityStatus status) {
    setIfChanged(accessibilityStatus_, status, [this] { accessibilityStatusChanged.emit(); });
}

void CallMuteSettingsModel::setAccessibilitySettingsFailure(std::optional<std::string> failure) {
    setIfChanged(accessibilitySettingsFailure_, std::move(failure),
                 [this] { accessibilitySettingsFailureChanged.emit(); });
}

} // namespace kestrovane
