/*
 * Decides what the weather card shows from the typed text and the state of its lookup. The text
 * must parse as a weather query first, whatever the state holds; then a loaded snapshot is
 * returned as it is, and otherwise a placeholder is built.
 */
#include "WeatherFeature/WeatherLookupClient.hpp"

#include "WeatherFeature/WeatherQueryParser.hpp"

namespace kestrovane {

std::optional<WeatherSnapshot> weatherSnapshot(std::string_view text, const std::optional<WeatherLookupState>& state) {
    const auto query = WeatherQueryParser::query(text);
    if (!query) {
        return std::nullopt;
    }
    if (state) {
        if (const auto* loaded = std::get_if<WeatherSnapshot>(&*state)) {
            return *loaded;
        }
    }
    // Loading is the starting point for both a missing state and a running lookup; only a failed
    // state replaces it below, and brings its message along.
    WeatherSnapshot placeholder{.locationName = query->displayLocation,
                                .condition = "Loading",
                                .temperature = "--",
                                .isDay = true,
                                .state = WeatherSnapshotLoading{}};
    if (const auto* failed = state ? std::get_if<WeatherLookupFailed>(&*state) : nullptr) {
        placeholder.condition = "Unavailable";
        placeholder.state = WeatherSnapshotFailed{failed->message};
    }
    return placeholder;
}

} // namespace kestrovane
