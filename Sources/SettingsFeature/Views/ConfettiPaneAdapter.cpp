/*
 * Joins two sources behind one `changed`: the confetti preferences give the switch and the key
 * text, while the model's snapshot gives the hot key status. Both connections are needed, since
 * the status can change without any edit to the preferences. Edits go directly to the confetti
 * model.
 */
#include "SettingsFeature/Views/ConfettiPaneAdapter.hpp"

#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/SettingsModel.hpp"

namespace kestrovane {

ConfettiPaneAdapter::ConfettiPaneAdapter(SettingsModel& model, std::function<void()> beep, QObject* parent)
    : QObject(parent), model_(model), beep_(std::move(beep)),
      preferenceChanges_(model_.confetti().preferencesChanged.connect([this] { Q_EMIT changed(); })),
      snapshotChanges_(model_.snapshotChanged.connect([this] { Q_EMIT changed(); })) {}

bool ConfettiPaneAdapter::isShortcutEnabled() const {
    return model_.confetti().preferences().isShortcutEnabled;
}

QString ConfettiPaneAdapter::shortcutText() const {
    return QString::fromStdString(SettingsControlRules::confettiShortcutText(model_.confetti().preferences()));
}

QString ConfettiPaneAdapter::hotKeyStatus() const {
    return QString::fromStdString(model_.snapshot().confettiHotKeyStatus);
}

void ConfettiPaneAdapter::setShortcutEnabled(bool isEnabled) {
    model_.confetti().setShortcutEnabled(isEnabled);
}

// QML passes signed ints while the descriptor is filled with 32-bit unsigned values; non-negative
// numbers come through the casts unchanged.
void ConfettiPaneAdapter::setShortcut(int keyCode, int modifiers) {
    model_.confetti().setShortcut(
        {.keyCode = static_cast<std::uint32_t>(keyCode), .modifiers = static_cast<std::uint32_t>(modifiers)});
}

void ConfettiPaneAdapter::resetShortcut() {
    model_.confetti().setShortcut(KeyboardShortcutDescriptor::confettiShortcut);
}

void ConfettiPaneAdapter::beep() {
    // Calling an empty std::function throws, so without a callback this does nothing.
    if (beep_) {
        beep_();
    }
}

} // namespace kestrovane
