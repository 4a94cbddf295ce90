#pragma once

#include "KestrovaneShared/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The member's text; none when the member is missing or null. Any other value throws
// `JsonDecodingError`.
[[nodiscard]] inline std::optional<std::string> optionalJsonString(const nlohmann::json& object, std::string_view key) {
    const auto* member = decoding::optionalMember(object, key);
    return member ? std::optional(decoding::string(*member, key)) : std::nullopt;
}

} // namespace kestrovane
