/*
 * Picks where an action row's image comes from, judging by its icon path alone.
 */
#include "LauncherFeature/ActionPalette/ActionIconTile.hpp"

#include "KestrovaneCommandKit/LauncherAction.hpp"

namespace kestrovane::ActionIconTile {

IconLoad iconLoad(const LauncherAction& action) {
    if (!action.iconPath) {
        return Symbol{};
    }
    const auto& path = *action.iconPath;
    // Case counts: a path ending in ".DESKTOP" becomes a LocalAsset.
    if (path.ends_with(".desktop")) {
        return WorkspaceIcon{.path = path};
    }
    return LocalAsset{.path = path};
}

} // namespace kestrovane::ActionIconTile
