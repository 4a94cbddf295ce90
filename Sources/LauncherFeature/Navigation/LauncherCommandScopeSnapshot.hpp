#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One scope remembered on the back stack, as it was shown.
struct LauncherCommandScopeSnapshot {
    std::string title;
    std::vector<LauncherCommand> commands;
    std::optional<StoreExtensionCommandRequest> request;
    std::optional<CommandAction> refreshAction;
    std::string query;

    bool operator==(const LauncherCommandScopeSnapshot&) const = default;
};

} // namespace kestrovane
