#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <vector>

namespace kestrovane {

// One page of store catalogue results.
struct StorePage {
    std::vector<LauncherCommand> commands; // in ranking order
    int totalCount = 0;                    // matches in the whole catalogue

    bool operator==(const StorePage&) const = default;
};

} // namespace kestrovane
