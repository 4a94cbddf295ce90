#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "SettingsFeature/GlobalHotKeyShortcuts.hpp"
#include "SettingsFeature/SettingsSnapshot.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

namespace kestrovane {

class SettingsModel;

// One global hot key as its settings page edits it: the switch, the recorded keys,
// the default "Reset" restores and whether the desktop took the key. A shortcut
// another of the hot keys has is refused, saying which. The Clipboard, Confetti and
// Audio pages each have one. Main thread.
class SettingsShortcutAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a settings page")
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    // The keys, or "Off" while the shortcut is switched off.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString hotKeyStatus READ hotKeyStatus NOTIFY changed)
    // Why the last shortcut asked for was refused; empty once one is taken.
    Q_PROPERTY(QString refusal READ refusal NOTIFY changed)

public:
    // What the adapter reads and writes of one feature's settings.
    struct Setting {
        std::function<bool()> isEnabled;
        std::function<KeyboardShortcutDescriptor()> shortcut;
        std::function<void(bool)> setEnabled;
        // Also switches the shortcut on.
        std::function<void(const KeyboardShortcutDescriptor&)> setShortcut;
        // Fires when the feature's preferences change.
        Signal<>* preferencesChanged = nullptr;
        GlobalHotKeyOwner owner = GlobalHotKeyOwner::clipboardHistory;
        KeyboardShortcutDescriptor defaultShortcut;
        // The hot key's status line in the settings snapshot.
        std::string SettingsSnapshot::*hotKeyStatus = nullptr;

        // `feature` is a feature's settings model that keeps `isShortcutEnabled` and
        // `shortcut` in its preferences: the clipboard history's, the confetti's or
        // call mute's.
        template <class FeatureSettings>
        [[nodiscard]] static Setting of(FeatureSettings& feature, GlobalHotKeyOwner owner,
                                        KeyboardShortcutDescriptor defaultShortcut,
                                        std::string SettingsSnapshot::*hotKeyStatus) {
            return {
                .isEnabled = [&feature] { return feature.preferences().isShortcutEnabled; },
                .shortcut = [&feature] { return feature.preferences().shortcut; },
                .setEnabled = [&feature](bool isEnabled) { feature.setShortcutEnabled(isEnabled); },
                .setShortcut =
                    [&feature](const KeyboardShortcutDescriptor& shortcut) { feature.setShortcut(shortcut); },
                .preferencesChanged = &feature.preferencesChanged,
                .owner = owner,
                .defaultShortcut = defaultShortcut,
                .hotKeyStatus = hotKeyStatus,
            };
        }
    };

    SettingsShortcutAdapter(SettingsModel& model, Setting setting, std::function<void()> beep, QObject* parent);

    [[nodiscard]] bool isEnabled() const;
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString hotKeyStatus() const;
    [[nodiscard]] QString refusal() const;

    Q_INVOKABLE void setEnabled(bool isEnabled);
    // The combination the recorder captured; switches the shortcut on.
    Q_INVOKABLE void record(int keyCode, int modifiers);
    // Back to the default, switched on.
    Q_INVOKABLE void reset();
    // A key the recorder cannot use.
    Q_INVOKABLE void beep();

Q_SIGNALS:
    void changed();

private:
    void take(const KeyboardShortcutDescriptor& shortcut);
    // Refuses, and says why, a shortcut another hot key has.
    [[nodiscard]] bool refuses(const KeyboardShortcutDescriptor& shortcut);
    void setRefusal(std::string refusal);

    SettingsModel& model_;
    Setting setting_;
    std::function<void()> beep_;
    std::string refusal_;
    SignalConnection preferenceChanges_;
    SignalConnection snapshotChanges_;
};

} // namespace kestrovane
