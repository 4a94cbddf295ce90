#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

class LauncherCommand;

// Whether a visible command is shown as the inline answer card for the trimmed query.
[[nodiscard]] bool qualifiesAsInlineResult(const LauncherCommand& command, std::string_view trimmedQuery);

// The text with each run of line breaks replaced by one space, so a pasted block
// stays on the query's single line.
[[nodiscard]] std::string collapsingNewlines(std::string_view text);

} // namespace kestrovane
