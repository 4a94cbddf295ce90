#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

// The two ways stored files write dates: ISO-8601 text, and seconds since
// 2001-01-01 00:00:00 UTC as a JSON number.
namespace kestrovane {

enum class FractionalSeconds { omitted, milliseconds };

// "2026-03-04T05:06:07Z", or "2026-03-04T05:06:07.123Z"; always UTC, rounded down.
[[nodiscard]] std::string iso8601String(WallTime date, FractionalSeconds fraction = FractionalSeconds::omitted);

// Reads "YYYY-MM-DDTHH:MM:SS", an optional fraction of any length, and "Z" or an
// offset ("+02:00", "-0530", "+02"); none for anything else, impossible dates,
// and dates beyond what WallTime holds (before 1678 or after 2261).
[[nodiscard]] std::optional<WallTime> dateFromIso8601(std::string_view text);

inline constexpr WallTime referenceDate = WallTime(std::chrono::seconds(978307200)); // 2001-01-01

[[nodiscard]] double secondsSinceReferenceDate(WallTime date);

// None for values that are not finite or lie more than about 260 years from
// the reference date (beyond what WallTime holds).
[[nodiscard]] std::optional<WallTime> dateFromSecondsSinceReferenceDate(double seconds);

namespace decoding {

// Member readers in the style of JsonDecoding.hpp: throw JsonDecodingError
// (typeMismatch for a wrong type, dataCorrupted for a text that is no date).
[[nodiscard]] WallTime iso8601Date(const nlohmann::json& value, std::string_view name);
[[nodiscard]] WallTime referenceDateSeconds(const nlohmann::json& value, std::string_view name);

} // namespace decoding
} // namespace kestrovane
