#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The name of a language identifier ("fr", "zh-Hans") in the user's locale, every
// word capitalised ("Chinese (Simplified)"); nothing when the locale has no name
// for it.
[[nodiscard]] std::optional<std::string> localizedLanguageName(std::string_view identifier);

} // namespace kestrovane
