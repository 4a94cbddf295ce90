/*
 * Lets QML show and drive the extension import section without holding any of its state. Getters
 * read the settings model or its import model each time, and the controls and status line are
 * derived by StoreImportSectionContent from the import model. Actions are passed straight on and
 * return nothing; their effects reach the page when a model signal raises changed().
 */
#include "SettingsFeature/Views/StoreImportSectionAdapter.hpp"

#include "SettingsFeature/Controls/StoreImportSectionContent.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

namespace kestrovane {

using SettingsQmlValues::text;

namespace {

// The model keeps a single failure tagged with its folder, so at most one of the two failure texts
// is filled. A failure for the imports folder, for example, gives its reason there and an empty
// text for the extensions folder.
QString folderFailure(const SettingsModel& model, SettingsFolderFailure::Folder folder) {
    const auto& failure = model.folderFailure();
    return failure && failure->folder == folder ? text(failure->reason) : QString();
}

} // namespace

// The model is held by reference and must outlive the adapter. Typing and import progress have
// separate signals, and both are needed to keep the field and its controls current.
StoreImportSectionAdapter::StoreImportSectionAdapter(SettingsModel& model, QObject* parent)
    : QObject(parent), model_(model),
      inputChanges_(model_.extensionImport().inputChanged.connect([this] { Q_EMIT changed(); })),
      stateChanges_(model_.extensionImport().stateChanged.connect([this] { Q_EMIT changed(); })),
      snapshotChanges_(model_.snapshotChanged.connect([this] { Q_EMIT changed(); })),
      folderFailureChanges_(model_.folderFailureChanged.connect([this] { Q_EMIT changed(); })) {}

// Declared CONSTANT, so QML does not expect this path to change while the section is shown.
QString StoreImportSectionAdapter::extensionsDirectoryDisplayPath() const {
    return text(model_.extensionsDirectoryDisplayPath());
}

QString StoreImportSectionAdapter::input() const {
    return text(model_.extensionImport().input());
}

bool StoreImportSectionAdapter::areImportControlsEnabled() const {
    return StoreImportSectionContent::make(model_.extensionImport()).areImportControlsEnabled;
}

bool StoreImportSectionAdapter::isImportButtonEnabled() const {
    return StoreImportSectionContent::make(model_.extensionImport()).isImportButtonEnabled;
}

QString StoreImportSectionAdapter::statusKind() const {
    return text(StoreImportSectionContent::name(StoreImportSectionContent::make(model_.extensionImport()).statusKind));
}

QString StoreImportSectionAdapter::statusText() const {
    return text(StoreImportSectionContent::make(model_.extensionImport()).statusText);
}

// Combines the import state with the message in the snapshot, so it depends on both of their
// signals.
QString StoreImportSectionAdapter::lastImportMessage() const {
    return text(
        StoreImportSectionContent::make(model_.extensionImport()).lastImportRow(model_.snapshot().storeImportMessage));
}

QString StoreImportSectionAdapter::extensionsFolderFailure() const {
    return folderFailure(model_, SettingsFolderFailure::Folder::extensions);
}

QString StoreImportSectionAdapter::importsFolderFailure() const {
    return folderFailure(model_, SettingsFolderFailure::Folder::imports);
}

void StoreImportSectionAdapter::setInput(const QString& input) {
    model_.extensionImport().setInput(input.toStdString());
}

// Takes no text: the import model works from its own input, so the field's content must go through
// setInput() first.
void StoreImportSectionAdapter::importInput() {
    model_.extensionImport().importInput();
}

void StoreImportSectionAdapter::importFromClipboard() {
    model_.extensionImport().importFromClipboard();
}

void StoreImportSectionAdapter::chooseFolder() {
    model_.extensionImport().chooseFolder();
}

void StoreImportSectionAdapter::cancel() {
    model_.extensionImport().cancel();
}

// A failure to open comes back through the model's folder failure and shows in
// extensionsFolderFailure().
void StoreImportSectionAdapter::openExtensionsDirectory() {
    model_.openExtensionsDirectory();
}

void StoreImportSectionAdapter::openImportsDirectory() {
    model_.openImportsDirectory();
}

void StoreImportSectionAdapter::refresh() {
    model_.refreshIndex();
}

} // namespace kestrovane
