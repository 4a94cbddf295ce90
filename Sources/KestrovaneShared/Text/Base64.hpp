#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Standard Base64 with "=" padding and no line breaks.
[[nodiscard]] std::string base64Encoded(std::span<const std::uint8_t> bytes);
// None for text that is not such Base64.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text);

} // namespace kestrovane
