/*
 * Keeps the confetti hot key in memory, signalling observers of an edit before handing the whole
 * record to the client to save.
 */
#include "SettingsFeature/ConfettiSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

namespace kestrovane {

ConfettiSettingsModel::ConfettiSettingsModel(LauncherConfettiPreferencesClient client)
    : preferences_(client.load()), client_(std::move(client)) {}

void ConfettiSettingsModel::reload() {
    assertMainThread();
    setIfChanged(preferences_, client_.load(), [this] { preferencesChanged.emit(); });
}

void ConfettiSettingsModel::setShortcutEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isShortcutEnabled = isEnabled;
    preferencesChanged.emit();
    client_.save(preferences_);
}

void ConfettiSettingsModel::setShortcut(const KeyboardShortcutDescriptor& shortcut) {
    assertMainThread();
    preferences_.shortcut = shortcut;
    // The first of two signals: the shortcut is new but the switch may still be off. Saving waits
    // until both fields are set.
    preferencesChanged.emit();
    preferences_.isShortcutEnabled = true;
    preferencesChanged.emit();
    client_.save(preferences_);
}

} // namespace kestrovane
