/*
 * Filters the sidebar's two lists, built-in panes and installed extensions, by one search text.
 * Both functions build a new list in one pass and hold no state.
 */
#include "SettingsFeature/Navigation/SettingsSidebarSearch.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

std::vector<SettingsPane> SettingsSidebarSearch::visiblePanes(std::string_view searchText) {
    const bool showsAll = text::trimmed(searchText).empty();
    std::vector<SettingsPane> visible;
    for (const auto pane : allSettingsPanes) {
        // With "cal" both Calculator and Calendar stay, since the text may stand anywhere in the
        // title.
        if (showsAll || text::localizedCaseInsensitiveContains(style(pane).title, searchText)) {
            visible.push_back(pane);
        }
    }
    return visible;
}

std::vector<StoreInstalledExtension>
SettingsSidebarSearch::visibleExtensions(std::string_view searchText,
                                         const std::vector<StoreInstalledExtension>& extensions) {
    const auto query = text::trimmed(searchText);
    if (query.empty()) {
        return extensions;
    }
    std::vector<StoreInstalledExtension> visible;
    for (const auto& extension : extensions) {
        // One joined string lets a query run across two neighbouring fields, such as the end of
        // the title and the start of the package name. A missing author counts as empty text.
        const auto searched = text::joined(
            {extension.title, extension.packageName, extension.author.value_or(""), extension.description}, " ");
        if (text::localizedCaseInsensitiveContains(searched, query)) {
            visible.push_back(extension);
        }
    }
    return visible;
}

} // namespace kestrovane
