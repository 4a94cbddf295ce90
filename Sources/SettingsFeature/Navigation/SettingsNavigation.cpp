/*
 * Keeps the state of the settings window's navigation: the sidebar selection, the detail route
 * below it, the search text and an extension awaiting confirmation of its removal. Changes a view
 * must show end in the changed signal, and setSelection() clears the route so that it can't
 * outlive the selection it belonged to. When the selected extension goes away, the selection falls
 * back to the general pane. settingsDetailContent() separately turns a selection into what the
 * detail area shows.
 */
#include "SettingsFeature/Navigation/SettingsNavigation.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

std::vector<std::string> idsOf(const std::vector<StoreInstalledExtension>& installed) {
    std::vector<std::string> ids;
    ids.reserve(installed.size());
    for (const auto& extension : installed) {
        ids.push_back(extension.id);
    }
    return ids;
}

// Null when a pane is selected. The pointer leads into the selection itself, so it must not be
// used once that is replaced.
const std::string* selectedExtensionID(const SettingsSidebarSelection& selection) {
    const auto* extension = std::get_if<SettingsSidebarSelection::StoreExtension>(&selection.value);
    return extension != nullptr ? &extension->id : nullptr;
}

} // namespace

SettingsNavigation::SettingsNavigation(const std::vector<StoreInstalledExtension>& installed)
    : installedIDs_(idsOf(installed)) {}

void SettingsNavigation::select(const SettingsSidebarSelection& selection) {
    // Read before the route is cleared. Selecting the current entry again returns from a nested
    // route and notifies once; at the root it does nothing.
    const bool routeChanges = !detailRoute_.isRoot();
    detailRoute_ = {};
    if (selection != selection_) {
        setSelection(selection);
    } else if (routeChanges) {
        changed.emit();
    }
}

void SettingsNavigation::setDetailRoute(const SettingsDetailRoute& route) {
    if (route != detailRoute_) {
        detailRoute_ = route;
        changed.emit();
    }
}

void SettingsNavigation::back() {
    setDetailRoute({});
}

void SettingsNavigation::setSearchText(const std::string& text) {
    if (text != searchText_) {
        searchText_ = text;
        changed.emit();
    }
}

void SettingsNavigation::installedExtensionsChanged(const std::vector<StoreInstalledExtension>& installed) {
    auto ids = idsOf(installed);
    // Ids are compared in order, so a reordered list counts as different, yet observers hear of it
    // only if the selected extension is gone. A change to an extension's other fields is ignored
    // here.
    if (ids == installedIDs_) {
        return;
    }
    installedIDs_ = std::move(ids);
    if (const auto* id = selectedExtensionID(selection_);
        id != nullptr && std::find(installedIDs_.begin(), installedIDs_.end(), *id) == installedIDs_.end()) {
        setSelection(SettingsSidebarSelection::pane(SettingsPane::general));
    }
}

void SettingsNavigation::requestRemoval(const StoreInstalledExtension& extension) {
    removalCandidate_ = extension;
    changed.emit();
}

void SettingsNavigation::confirmRemoval(const std::function<void(const StoreInstalledExtension&)>& remove) {
    if (!removalCandidate_) {
        return;
    }
    // Takes the candidate out before calling remove(), so a nested or repeated confirmation finds
    // nothing pending. The local copy stays valid whatever the callback does to this object's
    // state.
    const auto candidate = *std::exchange(removalCandidate_, std::nullopt);
    remove(candidate);
    // The selection is read after remove(), which may already have led to
    // installedExtensionsChanged() moving it. In that case the plain signal below still announces
    // that the candidate is gone.
    if (const auto* id = selectedExtensionID(selection_); id != nullptr && *id == candidate.id) {
        setSelection(SettingsSidebarSelection::pane(SettingsPane::general));
        return;
    }
    changed.emit();
}

void SettingsNavigation::cancelRemoval() {
    if (removalCandidate_) {
        removalCandidate_.reset();
        changed.emit();
    }
}

void SettingsNavigation::setSelection(const SettingsSidebarSelection& selection) {
    selection_ = selection;
    // Selection and route are both in place before the signal, so observers never see a new
    // selection with the old route.
    detailRoute_ = {};
    changed.emit();
}

SettingsDetailContent settingsDetailContent(const SettingsSidebarSelection& selection,
                                            const std::vector<StoreInstalledExtension>& installed) {
    if (const auto* pane = std::get_if<SettingsSidebarSelection::Pane>(&selection.value)) {
        return pane->pane;
    }
    // std::get throws for another alternative, so a new kind of selection needs its own branch
    // above.
    const auto& id = std::get<SettingsSidebarSelection::StoreExtension>(selection.value).id;
    const auto found = std::find_if(installed.begin(), installed.end(),
                                    [&id](const StoreInstalledExtension& extension) { return extension.id == id; });
    if (found == installed.end()) {
        // Covers a selection whose extension is not in the given list, so the detail area still
        // has something to show.
        return SettingsPane::general;
    }
    return *found;
}

} // namespace kestrovane
