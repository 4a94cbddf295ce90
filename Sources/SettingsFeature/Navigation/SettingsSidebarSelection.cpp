/*
 * Turns a sidebar selection into a text id and back, using a prefix to tell the two kinds apart.
 * For panes the rest is the pane's identifier, for extensions the extension's own id.
 */
#include "SettingsFeature/Navigation/SettingsSidebarSelection.hpp"

namespace kestrovane {
namespace {

constexpr std::string_view panePrefix = "pane:";
constexpr std::string_view storeExtensionPrefix = "store-extension:";

} // namespace

std::string SettingsSidebarSelection::id() const {
    if (const auto* pane = std::get_if<Pane>(&value)) {
        return std::string(panePrefix).append(name(pane->pane));
    }
    // The variant has two alternatives, so std::get cannot throw once Pane is ruled out.
    return std::string(storeExtensionPrefix).append(std::get<StoreExtension>(value).id);
}

std::optional<SettingsSidebarSelection> SettingsSidebarSelection::fromID(std::string_view id) {
    if (id.starts_with(panePrefix)) {
        if (const auto pane = settingsPane(id.substr(panePrefix.size()))) {
            return SettingsSidebarSelection::pane(*pane);
        }
        return std::nullopt;
    }
    if (id.starts_with(storeExtensionPrefix)) {
        // The rest is taken as it stands, without asking whether such an extension is installed.
        return storeExtension(std::string(id.substr(storeExtensionPrefix.size())));
    }
    return std::nullopt;
}

} // namespace kestrovane
