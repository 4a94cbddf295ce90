/*
 * Stands between the settings model and the QML view. Getters work from `navigation_` and the
 * model's current snapshot at each call, and user actions go to one of those two. A change in
 * either ends in the single changed signal, at which QML reads all the notifying properties again.
 * The page adapters are made once, as children of this object, and live as long as it does.
 */
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"

#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/Navigation/SettingsSidebarSearch.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/AudioPaneAdapter.hpp"
#include "SettingsFeature/Views/CalculatorPaneAdapter.hpp"
#include "SettingsFeature/Views/CalendarPaneAdapter.hpp"
#include "SettingsFeature/Views/ClipboardPaneAdapter.hpp"
#include "SettingsFeature/Views/FileSearchPaneAdapter.hpp"
#include "SettingsFeature/Views/GeneralPaneAdapter.hpp"
#include "SettingsFeature/Views/HotCornersPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"
#include "SettingsFeature/Views/StoreExtensionPageAdapter.hpp"

#include <QDir>

#include <algorithm>

namespace kestrovane {

using SettingsQmlValues::text;

// Members are initialised in the header's declaration order, not the order written here.
// `navigation_` must stay declared before the calendar and extension page adapters, which receive
// it, and the connections after what their callbacks use. `inputs.beep` goes to three adapters, so
// it is not moved.
SettingsViewAdapter::SettingsViewAdapter(SettingsViewInputs inputs, QObject* parent)
    : QObject(parent), model_(inputs.model), navigation_(model_.snapshot().installedStoreExtensions),
      general_(new GeneralPaneAdapter(model_, this)), calculator_(new CalculatorPaneAdapter(model_.calculator(), this)),
      confetti_(new SettingsShortcutAdapter(
          model_,
          SettingsShortcutAdapter::Setting::of(model_.confetti(), GlobalHotKeyOwner::confetti,
                                               KeyboardShortcutDescriptor::confettiShortcut,
                                               &SettingsSnapshot::confettiHotKeyStatus),
          inputs.beep, this)),
      calendar_(new CalendarPaneAdapter(model_.calendar(), navigation_, this)),
      clipboard_(new ClipboardPaneAdapter(model_, inputs.beep, this)),
      hotCorners_(new HotCornersPaneAdapter(model_.hotCorners(), this)),
      audio_(new AudioPaneAdapter(model_, inputs.beep, this)),
      fileSearch_(new FileSearchPaneAdapter(model_.fileSearch(), QDir::homePath(), this)),
      extensionPage_(new StoreExtensionPageAdapter(model_, navigation_, this)),
      navigationChanges_(navigation_.changed.connect([this] { Q_EMIT changed(); })),
      snapshotChanges_(model_.snapshotChanged.connect([this] {
          // Navigation learns of the new list before changed is emitted, so QML does not read a
          // navigation state that still rests on the old list.
          navigation_.installedExtensionsChanged(model_.snapshot().installedStoreExtensions);
          Q_EMIT changed();
      })),
      pageRequests_(model_.pageRequested.connect([this] { showRequestedPage(); })) {
    // A page asked for before this object connected gave it no signal, so it looks once itself.
    showRequestedPage();
}

// Runs at construction and at each pageRequested, and does nothing when the model has no page to
// hand over.
void SettingsViewAdapter::showRequestedPage() {
    const auto page = model_.takeRequestedPage();
    if (!page) {
        return;
    }
    if (const auto* const pane = std::get_if<SettingsPane>(&*page)) {
        navigation_.select(SettingsSidebarSelection::pane(*pane));
        return;
    }
    // std::get throws if the request holds anything else, so another kind of page would need its
    // own branch above.
    const auto& extension = std::get<SettingsExtensionPage>(*page);
    navigation_.select(SettingsSidebarSelection::storeExtension(extension.extensionID));
    // The extension is selected first and the route to one command's preferences set after it. A
    // request without a command stops at the extension's own page.
    if (extension.commandPreferences) {
        navigation_.setDetailRoute(
            {SettingsDetailRoute::StoreCommandPreferences{extension.extensionID, *extension.commandPreferences}});
    }
}

SettingsViewAdapter::~SettingsViewAdapter() = default;

QList<SettingsSidebarExtensionRow> SettingsViewAdapter::visibleExtensions() const {
    QList<SettingsSidebarExtensionRow> rows;
    // The filter runs again at each read, over the current search text and snapshot, and the
    // result is a fresh list.
    for (const auto& extension : SettingsSidebarSearch::visibleExtensions(navigation_.searchText(),
                                                                          model_.snapshot().installedStoreExtensions)) {
        // The row carries the selection's id, in the form that select() turns back into a
        // selection.
        rows.append({
            .selectionID = QString::fromStdString(SettingsSidebarSelection::storeExtension(extension.id).id()),
            .title = QString::fromStdString(extension.title),
            .iconPath = QString::fromStdString(extension.iconPath.value_or("")),
        });
    }
    return rows;
}

QString SettingsViewAdapter::selectionID() const {
    return QString::fromStdString(navigation_.selection().id());
}

QString SettingsViewAdapter::searchText() const {
    return QString::fromStdString(navigation_.searchText());
}

QString SettingsViewAdapter::detailPane() const {
    // Decided from the selection and the installed extensions together, not from the selection
    // alone. detailExtensionID makes the same call with the same inputs, so the two properties
    // agree.
    const auto content = settingsDetailContent(navigation_.selection(), model_.snapshot().installedStoreExtensions);
    if (const auto* pane = std::get_if<SettingsPane>(&content)) {
        return text(name(*pane));
    }
    return QStringLiteral("storeExtension");
}

// Gives an id only when the content is an installed extension; the view uses a change of id to
// build the page afresh.
QString SettingsViewAdapter::detailExtensionID() const {
    const auto content = settingsDetailContent(navigation_.selection(), model_.snapshot().installedStoreExtensions);
    if (const auto* extension = std::get_if<StoreInstalledExtension>(&content)) {
        return QString::fromStdString(extension->id);
    }
    return {};
}

QString SettingsViewAdapter::removalTitle() const {
    return QString::fromStdString(SettingsControlRules::removalConfirmationTitle(navigation_.removalCandidate()));
}

void SettingsViewAdapter::select(const QString& selectionID) {
    if (const auto selection = SettingsSidebarSelection::fromID(selectionID.toStdString())) {
        navigation_.select(*selection);
    }
}

void SettingsViewAdapter::back() {
    navigation_.back();
}

void SettingsViewAdapter::setSearchText(const QString& text) {
    // `text` is the parameter here and hides the SettingsQmlValues function of that name.
    navigation_.setSearchText(text.toStdString());
}

void SettingsViewAdapter::requestRemoval(const QString& extensionID) {
    const auto& installed = model_.snapshot().installedStoreExtensions;
    const auto id = extensionID.toStdString();
    // Looks the id up in the current snapshot, so an extension that is no longer installed opens
    // no confirmation. Navigation is given the whole record, not just the id.
    const auto found = std::find_if(installed.begin(), installed.end(),
                                    [&id](const StoreInstalledExtension& extension) { return extension.id == id; });
    if (found != installed.end()) {
        navigation_.requestRemoval(*found);
    }
}

void SettingsViewAdapter::confirmRemoval() {
    // Navigation holds the candidate and the model does the uninstalling, joined by this callback.
    // The extension's row goes once the model's snapshot no longer lists it.
    navigation_.confirmRemoval(
        [this](const StoreInstalledExtension& extension) { model_.removeStoreExtension(extension); });
}

void SettingsViewAdapter::cancelRemoval() {
    navigation_.cancelRemoval();
}

} // namespace kestrovane
