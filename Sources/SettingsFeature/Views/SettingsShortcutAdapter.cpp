/*
 * Lets QML switch, record and reset one global shortcut, whichever one the given `Setting`
 * describes. Each new shortcut is first checked against the other hot keys' owners; a clash leaves
 * the setting untouched, stores a message and beeps.
 */
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"

#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

namespace kestrovane {

// `setting` is moved from first, so the connection uses the member `setting_`, which must be
// declared before it.
SettingsShortcutAdapter::SettingsShortcutAdapter(SettingsModel& model, Setting setting, std::function<void()> beep,
                                                 QObject* parent)
    : QObject(parent), model_(model), setting_(std::move(setting)), beep_(std::move(beep)),
      preferenceChanges_(setting_.preferencesChanged->connect([this] { Q_EMIT changed(); })),
      snapshotChanges_(model_.snapshotChanged.connect([this] { Q_EMIT changed(); })) {}

bool SettingsShortcutAdapter::isEnabled() const {
    return setting_.isEnabled();
}

QString SettingsShortcutAdapter::text() const {
    return SettingsQmlValues::text(SettingsControlRules::shortcutText(setting_.isEnabled(), setting_.shortcut()));
}

QString SettingsShortcutAdapter::hotKeyStatus() const {
    // `hotKeyStatus` is a pointer to member that picks this shortcut's field from the snapshot.
    return SettingsQmlValues::text(model_.snapshot().*setting_.hotKeyStatus);
}

QString SettingsShortcutAdapter::refusal() const {
    return SettingsQmlValues::text(refusal_);
}

void SettingsShortcutAdapter::setEnabled(bool isEnabled) {
    // Only switching on is checked, so a clashing shortcut can still be switched off.
    if (isEnabled && refuses(setting_.shortcut())) {
        Q_EMIT changed(); // the switch goes back to off
        return;
    }
    setRefusal({});
    setting_.setEnabled(isEnabled);
}

void SettingsShortcutAdapter::record(int keyCode, int modifiers) {
    take({.keyCode = static_cast<std::uint32_t>(keyCode), .modifiers = static_cast<std::uint32_t>(modifiers)});
}

void SettingsShortcutAdapter::reset() {
    // The default goes through the same check, so a reset can be refused too.
    take(setting_.defaultShortcut);
}

void SettingsShortcutAdapter::take(const KeyboardShortcutDescriptor& shortcut) {
    if (refuses(shortcut)) {
        return;
    }
    setRefusal({});
    setting_.setShortcut(shortcut);
}

bool SettingsShortcutAdapter::refuses(const KeyboardShortcutDescriptor& shortcut) {
    // The setting's own owner is passed along so that its current shortcut need not count as a
    // clash.
    const auto owner = model_.globalHotKeyShortcuts().ownerOf(shortcut, setting_.owner);
    if (!owner) {
        return false;
    }
    setRefusal(GlobalHotKeyShortcuts::refusal(shortcut, *owner));
    beep();
    return true;
}

void SettingsShortcutAdapter::setRefusal(std::string refusal) {
    // A repeated refusal emits nothing here, which is why `setEnabled` emits `changed` itself.
    if (refusal_ != refusal) {
        refusal_ = std::move(refusal);
        Q_EMIT changed();
    }
}

void SettingsShortcutAdapter::beep() {
    if (beep_) {
        beep_();
    }
}

} // namespace kestrovane
