#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

// `bytes` read as UTF-8, every ill-formed sequence replaced by U+FFFD, so text
// from outside (a child's output) stays readable whatever it contains.
[[nodiscard]] std::string lossyUTF8(std::string_view bytes);

// Whether `bytes` is well-formed UTF-8 throughout.
[[nodiscard]] bool isValidUTF8(std::string_view bytes);

} // namespace kestrovane
