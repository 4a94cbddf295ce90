/*
 * Gathers the login item, the hot key status and the software updates into one QML object, and
 * forwards the page's actions to the model. Simple values are read straight from the model, while
 * worded or combined ones are derived on each read by two helpers, so nothing here can go stale
 * between signals. Four model signals lead to the same `changed`, after which QML rereads every
 * property that names it. Store import is handled by a child adapter.
 */
#include "SettingsFeature/Views/GeneralPaneAdapter.hpp"

#include "KestrovaneShared/Time/LocalCalendar.hpp"
#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/Controls/SoftwareUpdateSectionContent.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/StoreImportSectionAdapter.hpp"

namespace kestrovane {
namespace {

// Built from the present snapshot and the user's current calendar on each call, so getters that
// use it agree as long as neither changes between their reads.
SoftwareUpdateSectionContent updateSection(SettingsModel& model) {
    return SoftwareUpdateSectionContent::make(model.updates().snapshot(), LocalCalendar::currentForUser());
}

// The text and its error flag come from the same explanation, so the page cannot pair an error's
// wording with a flag worked out from other input.
SettingsControlRules::Explanation loginExplanation(const SettingsModel& model) {
    return SettingsControlRules::launchAtLoginExplanation(model.loginItem().statusDescription, model.loginItemError());
}

} // namespace

// Each connection covers different properties: login state, login error, hot key status and
// updates. Without one of them, its part of the page would keep showing old values. The import
// adapter has this object as parent and is deleted with it.
GeneralPaneAdapter::GeneralPaneAdapter(SettingsModel& model, QObject* parent)
    : QObject(parent), model_(model), storeImport_(new StoreImportSectionAdapter(model_, this)),
      loginItemChanges_(model_.loginItemChanged.connect([this] { Q_EMIT changed(); })),
      loginItemErrorChanges_(model_.loginItemErrorChanged.connect([this] { Q_EMIT changed(); })),
      snapshotChanges_(model_.snapshotChanged.connect([this] { Q_EMIT changed(); })),
      updateChanges_(model_.updates().snapshotChanged.connect([this] { Q_EMIT changed(); })) {}

// A login item still waiting for approval counts as on.
bool GeneralPaneAdapter::isLoginItemOn() const {
    return model_.loginItem().isEnabledOrPendingApproval;
}

QString GeneralPaneAdapter::loginItemExplanation() const {
    return QString::fromStdString(loginExplanation(model_).text);
}

bool GeneralPaneAdapter::isLoginItemExplanationError() const {
    return loginExplanation(model_).isError;
}

QString GeneralPaneAdapter::hotKeyStatus() const {
    return QString::fromStdString(model_.snapshot().hotKeyStatus);
}

bool GeneralPaneAdapter::updatesAvailable() const {
    return model_.updates().snapshot().isAvailable();
}

QString GeneralPaneAdapter::updatesUnavailableReason() const {
    return QString::fromStdString(updateSection(model_).unavailableReason);
}

bool GeneralPaneAdapter::automaticallyChecks() const {
    return model_.updates().snapshot().automaticallyChecks;
}

bool GeneralPaneAdapter::automaticallyDownloads() const {
    return model_.updates().snapshot().automaticallyDownloads;
}

// Says whether the switch can be used, not whether it is on; `automaticallyDownloads` gives its
// position.
bool GeneralPaneAdapter::isDownloadSwitchEnabled() const {
    return updateSection(model_).isDownloadSwitchEnabled;
}

bool GeneralPaneAdapter::isCheckEnabled() const {
    return updateSection(model_).isCheckEnabled;
}

QString GeneralPaneAdapter::checkSubtitle() const {
    return QString::fromStdString(updateSection(model_).checkSubtitle);
}

// Returns no result: success or failure shows once the model signals a new login state or error
// and QML reads the switch and explanation again.
void GeneralPaneAdapter::setLoginItemEnabled(bool isEnabled) {
    model_.setLoginItemEnabled(isEnabled);
}

void GeneralPaneAdapter::showShortcutSetup() {
    model_.showShortcutSetup();
}

void GeneralPaneAdapter::refreshIndex() {
    model_.refreshIndex();
}

void GeneralPaneAdapter::resetOnboarding() {
    model_.resetOnboarding();
}

void GeneralPaneAdapter::setAutomaticChecks(bool isEnabled) {
    model_.updates().setAutomaticChecks(isEnabled);
}

void GeneralPaneAdapter::setAutomaticDownloads(bool isEnabled) {
    model_.updates().setAutomaticDownloads(isEnabled);
}

// The outcome is not returned either. It reaches the page when the updates snapshot changes and
// `checkSubtitle` and `isCheckEnabled` are read again.
void GeneralPaneAdapter::checkForUpdates() {
    model_.updates().check();
}

} // namespace kestrovane
