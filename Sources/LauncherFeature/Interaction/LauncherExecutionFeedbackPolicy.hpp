#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "LauncherFeature/Search/LauncherHUDFeedback.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommand;

// Which runs show running and finished feedback, how their titles read, and when
// a copy ends in a heads-up confirmation instead. Pure.
namespace LauncherExecutionFeedbackPolicy {

[[nodiscard]] bool showsRunningFeedback(const CommandAction& action);
[[nodiscard]] bool showsRunningFeedback(const ExtensionRuntimeRequest& request);
[[nodiscard]] bool showsCompletion(const CommandAction& action);
// False for the tracking and clipboard-item actions, whose handlers write their own status.
[[nodiscard]] bool setsCompletionStatus(const CommandAction& action);
[[nodiscard]] std::string runningTitle(const CommandAction& action, const std::string& title,
                                       const std::optional<LauncherCommand>& command);
[[nodiscard]] std::string completionTitle(const std::optional<std::string>& message, const std::string& title);
// The confirmation shown when a copy came from an answer card or the clipboard history:
// "Copied " and what was copied (the answer, the item's title, the file's name).
[[nodiscard]] std::optional<LauncherHUDFeedback> copyHeadsUp(const CommandAction& action,
                                                             const std::optional<LauncherCommand>& command);

} // namespace LauncherExecutionFeedbackPolicy

} // namespace kestrovane
