#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Views/SettingsOptionRows.hpp"
#include "SettingsFeature/Views/SettingsPaneRows.hpp"
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kestrovane {

class SettingsModel;

// The Audio page's side of the media-key and call-mute models: the forwarded
// player, the user's own players, the call-mute hot key and the accessibility
// switch that call muting needs. Main thread.
class AudioPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(bool isMediaEnabled READ isMediaEnabled NOTIFY changed)
    // Valued by desktop-file id: the built-in players, then the user's.
    Q_PROPERTY(
        QList<kestrovane::SettingsDropdownOptionRow> availableApplications READ availableApplications NOTIFY changed)
    Q_PROPERTY(QString selectedApplication READ selectedApplication NOTIFY changed)
    // The user's players, the only ones that can be removed.
    Q_PROPERTY(QList<kestrovane::SettingsMediaApplicationRow> customApplications READ customApplications NOTIFY changed)
    Q_PROPERTY(kestrovane::SettingsShortcutAdapter* callShortcut READ callShortcut CONSTANT)
    Q_PROPERTY(bool isAccessibilityGranted READ isAccessibilityGranted NOTIFY changed)
    // Why "Open" did not open the desktop's accessibility settings; empty when it did
    // or was not pressed.
    Q_PROPERTY(QString accessibilitySettingsFailure READ accessibilitySettingsFailure NOTIFY changed)

public:
    AudioPaneAdapter(SettingsModel& model, std::function<void()> beep, QObject* parent);

    [[nodiscard]] bool isMediaEnabled() const;
    [[nodiscard]] QList<SettingsDropdownOptionRow> availableApplications() const;
    [[nodiscard]] QString selectedApplication() const;
    [[nodiscard]] QList<SettingsMediaApplicationRow> customApplications() const;
    [[nodiscard]] SettingsShortcutAdapter* callShortcut() const { return callShortcut_; }
    [[nodiscard]] bool isAccessibilityGranted() const;
    [[nodiscard]] QString accessibilitySettingsFailure() const;

    Q_INVOKABLE void setMediaEnabled(bool isEnabled);
    Q_INVOKABLE void selectApplication(const QString& bundleIdentifier);
    Q_INVOKABLE void addApplication();
    // Removes the user's player with this id; a built-in one stays.
    Q_INVOKABLE void removeApplication(const QString& bundleIdentifier);
    Q_INVOKABLE void requestAccessibilityPermission();
    Q_INVOKABLE void openAccessibilitySettings();

Q_SIGNALS:
    void changed();

private:
    SettingsModel& model_;
    SettingsShortcutAdapter* callShortcut_;
    std::vector<SignalConnection> connections_;
};

} // namespace kestrovane
