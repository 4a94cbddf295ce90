#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// One choice of an application picker: an installed application known by its
// desktop-file id, or the desktop's own default.
struct InstalledApplicationOption {
    std::string id{};
    std::string title{};
    std::optional<std::string> bundleIdentifier{}; // the desktop-file id
    std::optional<std::string> iconPath{};         // the desktop entry's path

    // "System Default": the desktop's default application, first in every list.
    [[nodiscard]] static const InstalledApplicationOption& systemDefault();

    bool operator==(const InstalledApplicationOption&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::InstalledApplicationOption)
