#pragma once

#include "KestrovaneShared/Signal.hpp"
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"

#include <QObject>
#include <QVariantList>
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
    // Maps of "value" (the desktop-file id) and "title": the built-in players, then the user's.
    Q_PROPERTY(QVariantList availableApplications READ availableApplications NOTIFY changed)
    Q_PROPERTY(QString selectedApplication READ selectedApplication NOTIFY changed)
    // The user's players, the only ones that can be removed: maps of "bundleIdentifier" and "displayName".
    Q_PROPERTY(QVariantList customApplications READ customApplications NOTIFY changed)
    Q_PROPERTY(kestrovane::SettingsShortcutAdapter* callShortcut READ callShortcut CONSTANT)
    Q_PROPERTY(bool isAccessibilityGranted READ isAccessibilityGranted NOTIFY changed)

public:
    AudioPaneAdapter(SettingsModel& model, std::function<void()> beep, QObject* parent);

    [[nodiscard]] bool isMediaEnabled() const;
    [[nodiscard]] QVariantList availableApplications() const;
    [[nodiscard]] QString selectedApplication() const;
    [[nodiscard]] QVariantList customApplications() const;
    [[nodiscard]] SettingsShortcutAdapter* callShortcut() const { return callShortcut_; }
    [[nodiscard]] bool isAccessibilityGranted() const;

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
