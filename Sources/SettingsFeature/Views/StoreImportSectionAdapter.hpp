#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class SettingsModel;

// The extension import section's side of the settings model: the folders, the import
// field and its buttons over the import model, the status line, the last import's
// message and the refresh. Main thread.
class StoreImportSectionAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the General page's adapter")
    Q_PROPERTY(QString extensionsDirectoryDisplayPath READ extensionsDirectoryDisplayPath CONSTANT)
    Q_PROPERTY(QString input READ input NOTIFY changed)
    Q_PROPERTY(bool areImportControlsEnabled READ areImportControlsEnabled NOTIFY changed)
    Q_PROPERTY(bool isImportButtonEnabled READ isImportButtonEnabled NOTIFY changed)
    // "none", "importing", "cancelling", "succeeded", "failed" or "cancelled".
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // Empty until the store has imported something, and while the status line tells of an import.
    Q_PROPERTY(QString lastImportMessage READ lastImportMessage NOTIFY changed)
    // Why a folder's "Open" opened nothing; empty when it opened or was not pressed.
    Q_PROPERTY(QString extensionsFolderFailure READ extensionsFolderFailure NOTIFY changed)
    Q_PROPERTY(QString importsFolderFailure READ importsFolderFailure NOTIFY changed)

public:
    StoreImportSectionAdapter(SettingsModel& model, QObject* parent);

    [[nodiscard]] QString extensionsDirectoryDisplayPath() const;
    [[nodiscard]] QString input() const;
    [[nodiscard]] bool areImportControlsEnabled() const;
    [[nodiscard]] bool isImportButtonEnabled() const;
    [[nodiscard]] QString statusKind() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString lastImportMessage() const;
    [[nodiscard]] QString extensionsFolderFailure() const;
    [[nodiscard]] QString importsFolderFailure() const;

    Q_INVOKABLE void setInput(const QString& input);
    Q_INVOKABLE void importInput();
    Q_INVOKABLE void importFromClipboard();
    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void openExtensionsDirectory();
    Q_INVOKABLE void openImportsDirectory();
    // Rebuilds the launcher's index and reloads the installed extensions.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    SettingsModel& model_;
    SignalConnection inputChanges_;
    SignalConnection stateChanges_;
    SignalConnection snapshotChanges_;
    SignalConnection folderFailureChanges_;
};

} // namespace kestrovane
