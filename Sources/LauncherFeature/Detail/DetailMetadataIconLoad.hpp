#pragma once

#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"

#include <string>
#include <variant>

namespace kestrovane::DetailMetadataIconView {

struct RemoteImage {
    std::string url;
    bool operator==(const RemoteImage&) const = default;
};
struct LocalImage {
    std::string path;
    bool operator==(const LocalImage&) const = default;
};
struct NoImage {
    bool operator==(const NoImage&) const = default;
};
using ImageSource = std::variant<RemoteImage, LocalImage, NoImage>;

// What a metadata icon's image load depends on: its remote address and local path,
// joined by the unit separator. A new key restarts the load.
[[nodiscard]] std::string loadKey(const LauncherCommandIcon& icon);

// Where the image comes from: a remote address that parses wins, and its failure
// is not followed by the local path.
[[nodiscard]] ImageSource imageSource(const LauncherCommandIcon& icon);

} // namespace kestrovane::DetailMetadataIconView
