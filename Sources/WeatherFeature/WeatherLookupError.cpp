/*
 * Picks what() from two string literals, so the returned pointer outlives the error.
 */
#include "WeatherFeature/WeatherLookupError.hpp"

namespace kestrovane {

const char* WeatherLookupError::what() const noexcept {
    return kind_ == Kind::invalidURL ? "Weather unavailable" : "Weather request failed";
}

} // namespace kestrovane
