#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Views/StoreExtensionPageRows.hpp"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrovane {

class SettingsModel;
class SettingsNavigation;
struct StoreExtensionCommand;
struct StoreInstalledExtension;

// The page of the imported extension the sidebar has selected: its header, the
// preferences of the extension or, on a command's sub-page, of that command, the
// command switches, the folder and uninstall buttons and the failure alert. Values
// and errors live in the settings model, the route in the window's navigation, so
// the page can be rebuilt at any time. Main thread.
class StoreExtensionPageAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(QString extensionID READ extensionID NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString iconPath READ iconPath NOTIFY changed)
    // The command whose preferences the page shows; all empty on the extension's page.
    Q_PROPERTY(QString commandName READ commandName NOTIFY changed)
    Q_PROPERTY(QString commandTitle READ commandTitle NOTIFY changed)
    Q_PROPERTY(QString commandDescription READ commandDescription NOTIFY changed)
    Q_PROPERTY(QString commandIconPath READ commandIconPath NOTIFY changed)
    Q_PROPERTY(QList<kestrovane::StoreExtensionPreferenceRowValues> preferences READ preferences NOTIFY changed)
    Q_PROPERTY(QList<kestrovane::StoreExtensionCommandRowValues> commands READ commands NOTIFY changed)
    Q_PROPERTY(bool isAlertPresented READ isAlertPresented NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY changed)
    // The import's record could not be read: the page offers to reinstall (when its
    // source is known) or uninstall it, and tells how a reinstall goes.
    Q_PROPERTY(bool isDamaged READ isDamaged NOTIFY changed)
    Q_PROPERTY(bool canReinstall READ canReinstall NOTIFY changed)
    Q_PROPERTY(QString reinstallStatus READ reinstallStatus NOTIFY changed)

public:
    StoreExtensionPageAdapter(SettingsModel& model, SettingsNavigation& navigation, QObject* parent);

    [[nodiscard]] QString extensionID() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString iconPath() const;
    [[nodiscard]] QString commandName() const;
    [[nodiscard]] QString commandTitle() const;
    [[nodiscard]] QString commandDescription() const;
    [[nodiscard]] QString commandIconPath() const;
    [[nodiscard]] QList<StoreExtensionPreferenceRowValues> preferences() const;
    [[nodiscard]] QList<StoreExtensionCommandRowValues> commands() const;
    [[nodiscard]] bool isAlertPresented() const;
    [[nodiscard]] QString alertTitle() const;
    [[nodiscard]] QString alertMessage() const;
    [[nodiscard]] bool isDamaged() const;
    [[nodiscard]] bool canReinstall() const;
    [[nodiscard]] QString reinstallStatus() const;

    Q_INVOKABLE void setPreferenceValue(const QString& name, const QString& value);
    Q_INVOKABLE void setSwitchPreference(const QString& name, bool isOn);
    Q_INVOKABLE void setCommandEnabled(const QString& commandName, bool isEnabled);
    // Opens the sub-page of a command that declares preferences; others have none.
    Q_INVOKABLE void openCommandPreferences(const QString& commandName);
    Q_INVOKABLE void openBuildFolder();
    // Asks the window to confirm the removal.
    Q_INVOKABLE void uninstall();
    // Imports a damaged extension again from its source.
    Q_INVOKABLE void reinstall();
    // "OK" or any other end of the alert clears both errors.
    Q_INVOKABLE void dismissAlert();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] std::optional<StoreInstalledExtension> extension() const;
    [[nodiscard]] const StoreExtensionCommand* routedCommand(const StoreInstalledExtension& extension) const;

    SettingsModel& model_;
    SettingsNavigation& navigation_;
    SignalConnection navigationChanges_;
    SignalConnection snapshotChanges_;
    SignalConnection preferenceChanges_;
    SignalConnection valueChanges_;
    SignalConnection commandChanges_;
    SignalConnection commandErrorChanges_;
    SignalConnection preferenceErrorChanges_;
    SignalConnection folderFailureChanges_;
    SignalConnection importChanges_;
};

} // namespace kestrovane
