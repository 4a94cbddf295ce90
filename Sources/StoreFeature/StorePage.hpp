#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One page of store catalogue results.
struct StorePage {
    std::vector<LauncherCommand> commands; // in ranking order
    int totalCount = 0;                    // matches in the whole catalogue
    // What the user should know about the catalogue shown, such as that it could not be updated.
    std::optional<std::string> notice{};

    bool operator==(const StorePage&) const = default;
};

} // namespace kestrovane
