#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Navigation/SettingsSidebarSelection.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// The settings window's place: the sidebar selection, the page inside the pane, the
// search text and the extension waiting for the user to confirm its removal. It
// lives as long as the window, so a reopened window shows where the user left it.
// Whatever changes the selection returns the page to the pane's root. Main thread.
class SettingsNavigation {
public:
    // The installed extensions when the window is made; later lists come through
    // `installedExtensionsChanged`.
    explicit SettingsNavigation(const std::vector<StoreInstalledExtension>& installed);

    [[nodiscard]] const SettingsSidebarSelection& selection() const { return selection_; }
    [[nodiscard]] const SettingsDetailRoute& detailRoute() const { return detailRoute_; }
    [[nodiscard]] const std::string& searchText() const { return searchText_; }
    [[nodiscard]] const std::optional<StoreInstalledExtension>& removalCandidate() const { return removalCandidate_; }
    [[nodiscard]] bool isBackEnabled() const { return !detailRoute_.isRoot(); }

    // Notifies every change of any of the above.
    Signal<> changed;

    // A sidebar row was chosen.
    void select(const SettingsSidebarSelection& selection);
    // A pane opens or leaves one of its own pages.
    void setDetailRoute(const SettingsDetailRoute& route);
    void back();
    void setSearchText(const std::string& text);
    // A selected extension that is no longer installed gives way to General; a list
    // with the same ids in the same order changes nothing.
    void installedExtensionsChanged(const std::vector<StoreInstalledExtension>& installed);

    // The extension page asked to uninstall: the confirmation shows.
    void requestRemoval(const StoreInstalledExtension& extension);
    // "Uninstall Extension": `remove` gets the candidate; a removed extension that was
    // selected gives way to General; the confirmation closes.
    void confirmRemoval(const std::function<void(const StoreInstalledExtension&)>& remove);
    // "Cancel", Escape or any other dismissal.
    void cancelRemoval();

private:
    void setSelection(const SettingsSidebarSelection& selection);

    SettingsSidebarSelection selection_ = SettingsSidebarSelection::pane(SettingsPane::general);
    SettingsDetailRoute detailRoute_;
    std::string searchText_;
    std::optional<StoreInstalledExtension> removalCandidate_;
    std::vector<std::string> installedIDs_;
};

// What the detail column shows: a built-in pane, or an installed extension's page.
using SettingsDetailContent = std::variant<SettingsPane, StoreInstalledExtension>;

// The page for `selection`; a selected extension that is not installed shows General.
[[nodiscard]] SettingsDetailContent settingsDetailContent(const SettingsSidebarSelection& selection,
                                                          const std::vector<StoreInstalledExtension>& installed);

} // namespace kestrovane
