#pragma once

#include <string_view>

namespace kestrovane {

class LauncherCommand;

// Whether a visible command is shown as the inline answer card for the trimmed query.
[[nodiscard]] bool qualifiesAsInlineResult(const LauncherCommand& command, std::string_view trimmedQuery);

} // namespace kestrovane
