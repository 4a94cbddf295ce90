#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// What extension output may open on the desktop: an http, https or mailto
// address as written, or an existing folder or regular, non-executable file
// that is not a desktop entry, given as an absolute path (a leading "~" is the
// home folder). Nothing for every other text: other schemes ("file:",
// "javascript:"), relative and missing paths, programs and launchers.
[[nodiscard]] std::optional<std::string> openableOutsideTarget(std::string_view text);

// Why a text that openableOutsideTarget refuses was not opened.
[[nodiscard]] std::string outsideTargetRefusal(std::string_view text);

} // namespace kestrovane
