#pragma once

#include "SettingsFeature/Navigation/SettingsPane.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <string_view>
#include <vector>

namespace kestrovane {

// What the settings sidebar lists for a search text. A text that is empty once
// trimmed lists everything; otherwise panes are matched on their title against the
// text as typed, and extensions on their title, package name, author and
// description joined by spaces against the trimmed text, both case-insensitively
// in the user's locale. Order is kept.
namespace SettingsSidebarSearch {

[[nodiscard]] std::vector<SettingsPane> visiblePanes(std::string_view searchText);
[[nodiscard]] std::vector<StoreInstalledExtension>
visibleExtensions(std::string_view searchText, const std::vector<StoreInstalledExtension>& extensions);

} // namespace SettingsSidebarSearch
} // namespace kestrovane
