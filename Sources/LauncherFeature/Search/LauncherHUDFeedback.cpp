#include "LauncherFeature/Search/LauncherHUDFeedback.hpp"

namespace kestrovane {

LauncherHUDFeedback LauncherHUDFeedback::status(std::string message, CommandExecutionFeedback::Phase phase) {
    const bool failed = phase == CommandExecutionFeedback::Phase::failure;
    return LauncherHUDFeedback{"Kestrovane", std::move(message), std::nullopt,
                               failed ? "exclamationmark.triangle.fill" : "checkmark", phase};
}

} // namespace kestrovane
