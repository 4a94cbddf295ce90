/*
 * Builds HUD feedback by filling the aggregate by position: failure takes its texts and command
 * from the caller and fixes the phase, while status fixes the title, has no command and picks the
 * symbol from the phase.
 */
#include "LauncherFeature/Search/LauncherHUDFeedback.hpp"

namespace kestrovane {

LauncherHUDFeedback LauncherHUDFeedback::failure(std::string what, std::string reason,
                                                 std::optional<LauncherCommand> command) {
    return LauncherHUDFeedback{std::move(what), std::move(reason), std::move(command), "exclamationmark.triangle.fill",
                               CommandExecutionFeedback::Phase::failure};
}

LauncherHUDFeedback LauncherHUDFeedback::status(std::string message, CommandExecutionFeedback::Phase phase) {
    // Any phase other than failure gets the checkmark.
    const bool failed = phase == CommandExecutionFeedback::Phase::failure;
    return LauncherHUDFeedback{"Kestrovane", std::move(message), std::nullopt,
                               failed ? "exclamationmark.triangle.fill" : "checkmark", phase};
}

} // namespace kestrovane
