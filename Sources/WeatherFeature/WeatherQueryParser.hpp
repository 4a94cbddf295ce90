#pragma once

#include "WeatherFeature/WeatherValues.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane::WeatherQueryParser {

// The weather request a launcher query makes: "weather", "clima", "tiempo",
// "forecast" or "pronostico" at its very start, then optionally "in ", "at " or
// "en " and a place. None for any other text.
[[nodiscard]] std::optional<WeatherQuery> query(std::string_view text);

// Case and diacritics folded under the user's locale, lower-cased, trimmed.
[[nodiscard]] std::string normalized(std::string_view text);

// The place's identifier form: every scalar that is not a letter, mark, digit,
// "-" or "_" becomes "-" (runs kept), "-" trimmed, lower-cased; "value" when empty.
[[nodiscard]] std::string slug(std::string_view place);

} // namespace kestrovane::WeatherQueryParser
