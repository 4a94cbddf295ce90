#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Images an extension hands over inline as "data:" addresses (the avatars and
// progress discs it draws itself): decoded in memory, never fetched and never
// stored on disk.
namespace kestrovane::DataImageAddress {

using Bytes = std::vector<std::uint8_t>;

// The most bytes one address may hold once decoded.
inline constexpr std::size_t maximumByteCount = 256 * 1024;

// Whether the text is a "data:" address (the scheme in any letter case), which
// is decoded here and never handed to the network.
[[nodiscard]] bool isDataAddress(std::string_view text);

// The image of a "data:image/svg+xml" or "data:image/png" address, its payload
// in base64 (";base64") or percent-encoded; none for any other type, a malformed
// payload or more than maximumByteCount bytes.
[[nodiscard]] std::optional<Bytes> imageBytes(std::string_view address);

} // namespace kestrovane::DataImageAddress
