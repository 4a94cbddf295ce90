#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The condition texts of the two forecast services' codes.
namespace kestrovane::WeatherConditionMapper {

// An Open-Meteo (WMO) weather code: "Clear" … "Thunderstorm", "Weather" for any other.
[[nodiscard]] std::string condition(std::int64_t weatherCode);

// A MET Norway symbol code such as "partlycloudy_day", by the first fragment it contains.
[[nodiscard]] std::string conditionForSymbolCode(std::string_view symbolCode);

} // namespace kestrovane::WeatherConditionMapper
