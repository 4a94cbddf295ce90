#pragma once

#include "LauncherFeature/Scene/SceneRect.hpp"

#include <string>
#include <variant>

namespace kestrovane {

struct LauncherAction;

// The icon of an action row: the action's own image when it loads, else its symbol.
namespace ActionIconTile {

// No image: the symbol tile stays.
struct Symbol {
    bool operator==(const Symbol&) const = default;
};
// An application's desktop entry: the icon the desktop shows for it, margins trimmed.
struct WorkspaceIcon {
    std::string path;
    SceneSize size{.width = 64, .height = 64};
    bool trimmed = true;

    bool operator==(const WorkspaceIcon&) const = default;
};
// Any other path: the image stored in the file.
struct LocalAsset {
    std::string path;

    bool operator==(const LocalAsset&) const = default;
};

using IconLoad = std::variant<Symbol, WorkspaceIcon, LocalAsset>;

// Only a path ending in ".desktop", as written, names an application.
[[nodiscard]] IconLoad iconLoad(const LauncherAction& action);

} // namespace ActionIconTile

} // namespace kestrovane
