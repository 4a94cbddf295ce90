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
    // Runs once the run has not failed: when its outcome arrives without a failure,
    // or as it is handed on for work that reports no outcome of its own. A use of
    // the command is counted only then.
    std::function<void()> onSuccess{};
    // How many scope opens in a row answered with a command to run instead; a
    // chain that never ends is cut off.
    int directHops = 0;
};

} // namespace kestrovane
