#pragma once

#include "KestrovaneShared/Signal.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kestrovane {

class SettingsModel;

// The Confetti page's side of its model: the shortcut switch, the recorded
// combination and whether the hot key is registered. Main thread.
class ConfettiPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(bool isShortcutEnabled READ isShortcutEnabled NOTIFY changed)
    // The shortcut's keys, or "Off" while it is switched off.
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY changed)
    Q_PROPERTY(QString hotKeyStatus READ hotKeyStatus NOTIFY changed)

public:
    ConfettiPaneAdapter(SettingsModel& model, std::function<void()> beep, QObject* parent);

    [[nodiscard]] bool isShortcutEnabled() const;
    [[nodiscard]] QString shortcutText() const;
    [[nodiscard]] QString hotKeyStatus() const;

    Q_INVOKABLE void setShortcutEnabled(bool isEnabled);
    Q_INVOKABLE void setShortcut(int keyCode, int modifiers);
    // Back to Shift+Super+C, switched on.
    Q_INVOKABLE void resetShortcut();
    // A key the recorder cannot use.
    Q_INVOKABLE void beep();

Q_SIGNALS:
    void changed();

private:
    SettingsModel& model_;
    std::function<void()> beep_;
    SignalConnection preferenceChanges_;
    SignalConnection snapshotChanges_;
};

} // namespace kestrovane
