/*
 * Turns a weather lookup state into one line of text by testing which alternative the variant
 * holds. A loaded snapshot carries a state of its own, which a second, file-local overload renders
 * inside the outer line. Texts go between quotes as they are, without escaping.
 */
#include "WeatherFeature/WeatherValues.hpp"

#include <fmt/format.h>

namespace kestrovane {
namespace {

// An absent value prints as a bare nil, so it stays distinct from a present text that reads nil,
// which prints in quotes.
std::string optionalText(const std::optional<std::string>& value) {
    return value ? fmt::format("\"{}\"", *value) : "nil";
}

std::string describe(const WeatherSnapshotState& state) {
    if (const auto* failed = std::get_if<WeatherSnapshotFailed>(&state)) {
        return fmt::format("failed(message: \"{}\")", failed->message);
    }
    return std::holds_alternative<WeatherSnapshotLoading>(state) ? "loading" : "available";
}

} // namespace

std::string describe(const WeatherLookupState& state) {
    if (const auto* failed = std::get_if<WeatherLookupFailed>(&state)) {
        return fmt::format("failed(message: \"{}\")", failed->message);
    }
    if (const auto* snapshot = std::get_if<WeatherSnapshot>(&state)) {
        return fmt::format("loaded(locationName: \"{}\", condition: \"{}\", temperature: \"{}\", highTemperature: {}, "
                           "lowTemperature: {}, feelsLike: {}, humidity: {}, wind: {}, isDay: {}, state: {})",
                           snapshot->locationName, snapshot->condition, snapshot->temperature,
                           optionalText(snapshot->highTemperature), optionalText(snapshot->lowTemperature),
                           optionalText(snapshot->feelsLike), optionalText(snapshot->humidity),
                           optionalText(snapshot->wind), snapshot->isDay, describe(snapshot->state));
    }
    // Whatever the two checks above don't catch ends here, so a new alternative in the variant
    // needs its own branch or it prints as loading.
    return "loading";
}

} // namespace kestrovane
