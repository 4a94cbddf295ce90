#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The history file "clipboard-history.json": one compact JSON array of entries,
// newest first, "/" written as "\/" and dates as seconds since 2001-01-01.
namespace kestrovane::ClipboardHistoryFile {

inline constexpr std::string_view filename = "clipboard-history.json";

// None when a value cannot be written as JSON; the previous file then stays.
[[nodiscard]] std::optional<std::string> encoded(const std::vector<ClipboardHistoryEntry>& entries);
// The whole list, or none when the text is not such an array or any one entry
// is malformed: a file is never read in part.
[[nodiscard]] std::optional<std::vector<ClipboardHistoryEntry>> decoded(std::string_view contents);

} // namespace kestrovane::ClipboardHistoryFile
