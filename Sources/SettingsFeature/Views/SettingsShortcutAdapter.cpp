#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"

#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

namespace kestrovane {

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
    return SettingsQmlValues::text(model_.snapshot().*setting_.hotKeyStatus);
}

void SettingsShortcutAdapter::setEnabled(bool isEnabled) {
    setting_.setEnabled(isEnabled);
}

void SettingsShortcutAdapter::record(int keyCode, int modifiers) {
    setting_.setShortcut(
        {.keyCode = static_cast<std::uint32_t>(keyCode), .modifiers = static_cast<std::uint32_t>(modifiers)});
}

void SettingsShortcutAdapter::reset() {
    setting_.setShortcut(setting_.defaultShortcut);
}

void SettingsShortcutAdapter::beep() {
    if (beep_) {
        beep_();
    }
}

} // namespace kestrovane
