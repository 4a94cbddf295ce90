#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Views/SettingsPaneRows.hpp"
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kestrovane {

class SettingsModel;

// The Clipboard page's side of its model: the hot key, source icons, the ignored
// applications, how long history stays, and erasing it. Main thread.
class ClipboardPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(kestrovane::SettingsShortcutAdapter* shortcut READ shortcut CONSTANT)
    Q_PROPERTY(bool captureSourceApplicationIcons READ captureSourceApplicationIcons NOTIFY changed)
    Q_PROPERTY(int retentionIndex READ retentionIndex NOTIFY changed)
    Q_PROPERTY(QStringList retentionTitles READ retentionTitles CONSTANT)
    Q_PROPERTY(
        QList<kestrovane::SettingsIgnoredApplicationRow> ignoredApplications READ ignoredApplications NOTIFY changed)

public:
    ClipboardPaneAdapter(SettingsModel& model, std::function<void()> beep, QObject* parent);

    [[nodiscard]] SettingsShortcutAdapter* shortcut() const { return shortcut_; }
    [[nodiscard]] bool captureSourceApplicationIcons() const;
    [[nodiscard]] int retentionIndex() const;
    [[nodiscard]] static QStringList retentionTitles();
    [[nodiscard]] QList<SettingsIgnoredApplicationRow> ignoredApplications() const;

    Q_INVOKABLE void setCaptureSourceApplicationIcons(bool isEnabled);
    // The slider moved: while it is held the period is only saved, so passing a
    // shorter one on the way deletes nothing; a keyboard step commits at once.
    Q_INVOKABLE void moveRetentionSlider(double value, bool isPressed);
    // The slider was let go: the period is saved and the history pruned to it.
    Q_INVOKABLE void releaseRetentionSlider(double value);
    Q_INVOKABLE void addIgnoredApplications();
    Q_INVOKABLE void removeIgnoredApplication(const QString& id);
    Q_INVOKABLE void eraseHistory();

Q_SIGNALS:
    void changed();

private:
    SettingsModel& model_;
    SettingsShortcutAdapter* shortcut_;
    SignalConnection preferenceChanges_;
};

} // namespace kestrovane
