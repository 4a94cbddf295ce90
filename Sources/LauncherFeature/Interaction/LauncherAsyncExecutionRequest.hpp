#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// One run: what to run, under which title, for which context command, with the
// running feedback started for it and the closure that closes the launcher.
struct LauncherAsyncExecutionRequest {
    CommandAction action;
    std::string title;
    std::optional<LauncherCommand> command{};
    std::optional<std::string> feedbackID{};
    std::function<void()> onDismiss{};
    // How many scope opens in a row answered with a command to run instead; a
    // chain that never ends is cut off.
    int directHops = 0;
};

} // namespace kestrovane
