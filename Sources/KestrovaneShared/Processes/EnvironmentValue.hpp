#pragma once

#include <optional>
#include <string>

namespace kestrovane {

// This process's environment variable `name` as it stands; none when it is unset (an
// empty value is a value).
[[nodiscard]] std::optional<std::string> environmentValue(const char* name);

} // namespace kestrovane
