#pragma once

#include "CallsFeature/CallMutePreferences.hpp"
#include "KestrovaneShared/Signal.hpp"
#include "SettingsFeature/SettingsClients.hpp"

namespace kestrovane {

// The call-mute part of the Audio pane: the hot key, which it only saves (the
// global shortcuts re-register it), and the accessibility switch it needs.
// Main thread only.
class CallMuteSettingsModel {
public:
    CallMuteSettingsModel(CallMutePreferencesClient preferencesClient, SettingsCallMuteClient runtime);

    [[nodiscard]] const CallMutePreferences& preferences() const { return preferences_; }
    [[nodiscard]] SettingsCallMuteAccessibilityStatus accessibilityStatus() const { return accessibilityStatus_; }
    Signal<> preferencesChanged;
    Signal<> accessibilityStatusChanged;

    // Observers hear only of what differs.
    void reload();
    void setShortcutEnabled(bool isEnabled);
    // Also switches the shortcut on; the pane's reset passes the default shortcut.
    void setShortcut(const KeyboardShortcutDescriptor& shortcut);
    void requestAccessibilityPermission();
    void openAccessibilitySettings();

private:
    void setAccessibilityStatus(SettingsCallMuteAccessibilityStatus status);

    CallMutePreferences preferences_;
    SettingsCallMuteAccessibilityStatus accessibilityStatus_;
    CallMutePreferencesClient preferencesClient_;
    SettingsCallMuteClient runtime_;
};

} // namespace kestrovane
