/*
 * Gives the General page's QML its state as read-only properties and takes the user's edits
 * through invokable methods, so a control asks for a change and then reads back what the model
 * holds. The properties share one `changed` signal, so a single emission makes QML read all of
 * them again; only `storeImport` is constant and stands outside that path. The model is held by
 * reference and has to outlive the adapter.
 */
#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Views/StoreImportSectionAdapter.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class SettingsModel;

// The General page's side of the settings model: the login item, the launcher's hot
// key, the software-update section, the extension import section and the actions of its
// buttons. Main thread.
class GeneralPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(bool isLoginItemOn READ isLoginItemOn NOTIFY changed)
    Q_PROPERTY(QString loginItemExplanation READ loginItemExplanation NOTIFY changed)
    Q_PROPERTY(bool isLoginItemExplanationError READ isLoginItemExplanationError NOTIFY changed)
    Q_PROPERTY(QString hotKeyStatus READ hotKeyStatus NOTIFY changed)
    Q_PROPERTY(bool updatesAvailable READ updatesAvailable NOTIFY changed)
    Q_PROPERTY(QString updatesUnavailableReason READ updatesUnavailableReason NOTIFY changed)
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks NOTIFY changed)
    Q_PROPERTY(bool automaticallyDownloads READ automaticallyDownloads NOTIFY changed)
    Q_PROPERTY(bool isDownloadSwitchEnabled READ isDownloadSwitchEnabled NOTIFY changed)
    Q_PROPERTY(bool isCheckEnabled READ isCheckEnabled NOTIFY changed)
    Q_PROPERTY(QString checkSubtitle READ checkSubtitle NOTIFY changed)
    Q_PROPERTY(kestrovane::StoreImportSectionAdapter* storeImport READ storeImport CONSTANT)

public:
    GeneralPaneAdapter(SettingsModel& model, QObject* parent);

    [[nodiscard]] bool isLoginItemOn() const;
    [[nodiscard]] QString loginItemExplanation() const;
    [[nodiscard]] bool isLoginItemExplanationError() const;
    [[nodiscard]] QString hotKeyStatus() const;
    [[nodiscard]] bool updatesAvailable() const;
    [[nodiscard]] QString updatesUnavailableReason() const;
    [[nodiscard]] bool automaticallyChecks() const;
    [[nodiscard]] bool automaticallyDownloads() const;
    [[nodiscard]] bool isDownloadSwitchEnabled() const;
    [[nodiscard]] bool isCheckEnabled() const;
    [[nodiscard]] QString checkSubtitle() const;
    // Declared CONSTANT, so QML may read the pointer once and keep it; replacing the object later
    // would go unnoticed by bindings.
    [[nodiscard]] StoreImportSectionAdapter* storeImport() const { return storeImport_; }

    Q_INVOKABLE void setLoginItemEnabled(bool isEnabled);
    Q_INVOKABLE void showShortcutSetup();
    Q_INVOKABLE void refreshIndex();
    Q_INVOKABLE void resetOnboarding();
    Q_INVOKABLE void setAutomaticChecks(bool isEnabled);
    Q_INVOKABLE void setAutomaticDownloads(bool isEnabled);
    Q_INVOKABLE void checkForUpdates();

Q_SIGNALS:
    // Carries no hint of what changed. A property added with this NOTIFY needs a source that emits
    // it, or its bindings go stale.
    void changed();

private:
    // Declared ahead of the connections because members are initialised in declaration order.
    SettingsModel& model_;
    StoreImportSectionAdapter* storeImport_;
    SignalConnection loginItemChanges_;
    SignalConnection loginItemErrorChanges_;
    SignalConnection snapshotChanges_;
    SignalConnection updateChanges_;
};

} // namespace kestrovane
