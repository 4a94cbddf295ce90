#pragma once

#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// Where an accessory item's icon comes from: a local path first, then an address that
// parses, else the icon's symbol alone.
struct LauncherAccessoryIconSource {
    enum class Kind { local, remote, symbol };

    Kind kind = Kind::symbol;
    std::string location{}; // the path or the address
    // A local icon that finds no image falls back to this address, if it parses.
    std::optional<std::string> remoteFallback{};

    [[nodiscard]] static LauncherAccessoryIconSource of(const LauncherCommandIcon& icon);

    bool operator==(const LauncherAccessoryIconSource&) const = default;
};

// What an accessory icon draws while its image loads.
enum class LauncherAccessoryIconDisplay {
    progress,       // the mini progress indicator
    image,          // the loaded or cached image, clipped by the icon's mask
    remoteFallback, // a local icon that found no image hands over to the remote icon
    symbolFallback, // the icon's symbol in its tint
};

// A local file icon: loading until the icon client answered, then the image, or the
// remote icon when the command has a usable address, else the symbol.
[[nodiscard]] LauncherAccessoryIconDisplay localAccessoryIconDisplay(bool hasImage, bool didFinishLoading,
                                                                     bool hasRemoteFallback);

// A remote icon: an image already in the cache is drawn at once; a failed load shows the symbol.
[[nodiscard]] LauncherAccessoryIconDisplay remoteAccessoryIconDisplay(bool hasImage, bool isCached, bool didFail);

} // namespace kestrovane
