#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The sentence that refuses a chosen file or folder whose name is not valid UTF-8: kept
// as text, the path would name another file. None when the name can be kept.
[[nodiscard]] std::optional<std::string> unusablePathNameMessage(std::string_view path);

} // namespace kestrovane
