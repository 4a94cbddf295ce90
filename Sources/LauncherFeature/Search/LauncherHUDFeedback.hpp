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

    bool operator==(const LauncherHUDFeedback&) const = default;
};

} // namespace kestrovane
