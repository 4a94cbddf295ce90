#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// What the heads-up display shows for a launcher operation.
struct LauncherHUDFeedback {
    std::string title;
    std::string subtitle;
    std::optional<LauncherCommand> previewCommand;
    std::optional<std::string> trailingSystemImage;
    CommandExecutionFeedback::Phase phase = CommandExecutionFeedback::Phase::running;

    // A plain status message: titled "Kestrovane", with a warning symbol on failure
    // and a checkmark otherwise.
    [[nodiscard]] static LauncherHUDFeedback status(std::string message, CommandExecutionFeedback::Phase phase);
    // A run that failed with no panel left to show it: what failed, with the
    // command's icon when there is one, over the reason and a warning symbol.
    [[nodiscard]] static LauncherHUDFeedback failure(std::string what, std::string reason,
                                                     std::optional<LauncherCommand> command);

    bool operator==(const LauncherHUDFeedback&) const = default;
};

} // namespace kestrovane
