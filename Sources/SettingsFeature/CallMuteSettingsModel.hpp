#pragma once

#include "CallsFeature/CallMutePreferences.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "SettingsFeature/SettingsClients.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// The call-mute part of the Audio pane: the hot key, which it only saves (the
// global shortcuts re-register it), and the accessibility switch it needs.
// Main thread only.
class CallMuteSettingsModel {
public:
    CallMuteSettingsModel(CallMutePreferencesClient preferencesClient, SettingsCallMuteClient runtime);

    [[nodiscard]] const CallMutePreferences& preferences() const { return preferences_; }
    [[nodiscard]] SettingsCallMuteAccessibilityStatus accessibilityStatus() const { return accessibilityStatus_; }
    // Why the desktop's accessibility settings did not open, until they open or the
    // models reload.
    [[nodiscard]] const std::optional<std::string>& accessibilitySettingsFailure() const {
        return accessibilitySettingsFailure_;
    }
    Signal<> preferencesChanged;
    Signal<> accessibilityStatusChanged;
    Signal<> accessibilitySettingsFailureChanged;

    // Where no desktop settings program for accessibility is installed (Openbox and
    // other bare window managers), the switch of "Allow Access" is the way left.
    static constexpr std::string_view noAccessibilitySettings =
        "This desktop has no accessibility settings Kestrovane can open; use Allow Access to turn accessibility on.";

    // Observers hear only of what differs.
    void reload();
    void setShortcutEnabled(bool isEnabled);
    // Also switches the shortcut on; the pane's reset passes the default shortcut.
    void setShortcut(const KeyboardShortcutDescriptor& shortcut);
    void requestAccessibilityPermission();
    void openAccessibilitySettings();

private:
    void setAccessibilityStatus(SettingsCallMuteAccessibilityStatus status);
    void setAccessibilitySettingsFailure(std::optional<std::string> failure);

    CallMutePreferences preferences_;
    SettingsCallMuteAccessibilityStatus accessibilityStatus_;
    std::optional<std::string> accessibilitySettingsFailure_;
    CallMutePreferencesClient preferencesClient_;
    SettingsCallMuteClient runtime_;
    WeakReferenceFactory<CallMuteSettingsModel> weakFactory_{*this};
};

} // namespace kestrovane
