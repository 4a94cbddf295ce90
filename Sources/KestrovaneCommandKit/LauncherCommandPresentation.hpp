#pragma once

#include "KestrovaneCommandKit/CommandIconStyle.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The leading icon of a row, palette action or metadata row.
struct LauncherCommandIcon {
    std::string systemImage{}; // symbol name; also the fallback when an image cannot be shown
    std::optional<std::string> localPath{};
    std::optional<std::string> remoteURL{};
    std::optional<CommandIconTint> tint{}; // none: the view's default
    CommandIconRendering rendering = CommandIconRendering::automatic;
    CommandIconMask mask = CommandIconMask::automatic;

    bool operator==(const LauncherCommandIcon&) const = default;
};

// A small item shown inside an accessory; any combination of fields may be present.
struct LauncherCommandAccessoryItem {
    std::optional<std::string> text{};
    std::optional<WallTime> date{}; // formatted by the view
    std::optional<LauncherCommandIcon> icon{};
    std::optional<CommandIconTint> tint{};

    bool operator==(const LauncherCommandAccessoryItem&) const = default;
};

// What a row shows at its trailing edge.
struct LauncherCommandAccessory {
    enum class Rendering {
        badge,
        plain,
        activity,
    };

    std::string text{};
    std::optional<CommandIconTint> tint{};
    std::optional<std::string> systemImage{};         // shown before the text
    std::optional<std::string> trailingSystemImage{}; // shown after the text
    Rendering rendering = Rendering::badge;
    std::vector<LauncherCommandAccessoryItem> items{};

    bool operator==(const LauncherCommandAccessory&) const = default;
};

// What a launcher row shows of a command. Title and subtitle are also what the
// command's search index is built from.
struct LauncherCommandPresentation {
    std::string title{};
    std::string subtitle{};
    LauncherCommandIcon icon{};
    LauncherCommandAccessory accessory{};

    bool operator==(const LauncherCommandPresentation&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandIcon)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandAccessoryItem)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandAccessory)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandPresentation)
