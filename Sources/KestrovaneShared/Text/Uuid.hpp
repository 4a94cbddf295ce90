#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// A random (version 4) UUID in upper case, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
// from the system's cryptographic random source.
[[nodiscard]] std::string makeUuidString();

// The upper-case form of a UUID written as 8-4-4-4-12 hexadecimal digits in
// either case; none for anything else.
[[nodiscard]] std::optional<std::string> canonicalUuidString(std::string_view text);

} // namespace kestrovane
