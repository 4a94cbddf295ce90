#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/LauncherConfettiPreferences.hpp"

namespace kestrovane {

// The Confetti pane's hot key. Saving is all it does: the global shortcuts pick
// the stored value up themselves. Main thread only.
class ConfettiSettingsModel {
public:
    explicit ConfettiSettingsModel(LauncherConfettiPreferencesClient client);

    [[nodiscard]] const LauncherConfettiPreferences& preferences() const { return preferences_; }
    Signal<> preferencesChanged;

    void reload();
    void setShortcutEnabled(bool isEnabled);
    // Also switches the shortcut on; the pane's reset passes the default shortcut.
    void setShortcut(const KeyboardShortcutDescriptor& shortcut);

private:
    LauncherConfettiPreferences preferences_;
    LauncherConfettiPreferencesClient client_;
};

} // namespace kestrovane
