#pragma once

#include <optional>
#include <string_view>

namespace kestrovane {

// Every case of an enumeration in declaration order; specialised beside each
// enumeration whose cases are listed or read back from their names.
template <typename Enum> struct EnumCases;

// The case whose name(...) is exactly `text` (case-sensitive, untrimmed), or none.
template <typename Enum> [[nodiscard]] std::optional<Enum> fromName(std::string_view text) {
    for (const Enum value : EnumCases<Enum>::all) {
        if (name(value) == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
