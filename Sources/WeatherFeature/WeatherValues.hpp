/*
 * Value types for a weather request and its outcome, comparable and hashable throughout. A lookup
 * state is a variant, and its snapshot alternative holds a second variant, so a snapshot can carry
 * its texts and still be loading or failed itself. Equality is defaulted member by member, and the
 * hashes at the end feed in the same members; a field added to a struct belongs in its hash as
 * well.
 */
#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrovane {

// One recognised weather request.
struct WeatherQuery {
    std::string id{}; // "weather:" and the place's identifier form, or "weather:current"
    std::string displayLocation{};
    std::optional<std::string> requestedLocation{}; // none asks for the current location

    // Compares all three fields, so two queries with the same id but different display texts are
    // not equal.
    bool operator==(const WeatherQuery&) const = default;
};

// The cases without a payload are empty structs of their own, so the variant can tell them apart
// by type; two objects of the same case are equal.
struct WeatherSnapshotLoading {
    bool operator==(const WeatherSnapshotLoading&) const = default;
};
struct WeatherSnapshotAvailable {
    bool operator==(const WeatherSnapshotAvailable&) const = default;
};
struct WeatherSnapshotFailed {
    std::string message{};
    bool operator==(const WeatherSnapshotFailed&) const = default;
};
using WeatherSnapshotState = std::variant<WeatherSnapshotLoading, WeatherSnapshotAvailable, WeatherSnapshotFailed>;

// What the launcher shows for one query; every text is formatted for display.
struct WeatherSnapshot {
    std::string locationName{};
    std::string condition{};
    std::string temperature{};
    // The optional readings keep "not given" apart from an empty text: describe prints nil for the
    // first and a pair of quotes for the second.
    std::optional<std::string> highTemperature{};
    std::optional<std::string> lowTemperature{};
    std::optional<std::string> feelsLike{};
    std::optional<std::string> humidity{};
    std::optional<std::string> wind{};
    bool isDay = true;
    // Starts as loading, because a default-made variant holds its first alternative; reordering
    // the alternatives would change this default.
    WeatherSnapshotState state{};

    bool operator==(const WeatherSnapshot&) const = default;
};

struct WeatherLookupLoading {
    bool operator==(const WeatherLookupLoading&) const = default;
};
struct WeatherLookupFailed {
    std::string message{}; // shown on the card
    bool operator==(const WeatherLookupFailed&) const = default;
};
// The outcome of one lookup: loading, a snapshot, or a failure.
using WeatherLookupState = std::variant<WeatherLookupLoading, WeatherSnapshot, WeatherLookupFailed>;

// The state's case name and payload, for log lines: "loading", "failed(message: …)",
// "loaded(locationName: …, condition: …, temperature: …)".
[[nodiscard]] std::string describe(const WeatherLookupState& state);

} // namespace kestrovane

template <> struct std::hash<kestrovane::WeatherQuery> {
    std::size_t operator()(const kestrovane::WeatherQuery& value) const noexcept {
        return kestrovane::hashing::of(value.id, value.displayLocation, value.requestedLocation);
    }
};

// A hash for a variant exists only if each alternative has one, so even the empty cases need a
// specialisation. All objects of such a type are equal and must share one hash, which a constant
// gives.
template <> struct std::hash<kestrovane::WeatherSnapshotLoading> {
    std::size_t operator()(const kestrovane::WeatherSnapshotLoading&) const noexcept { return 0; }
};

template <> struct std::hash<kestrovane::WeatherSnapshotAvailable> {
    std::size_t operator()(const kestrovane::WeatherSnapshotAvailable&) const noexcept { return 0; }
};

template <> struct std::hash<kestrovane::WeatherSnapshotFailed> {
    std::size_t operator()(const kestrovane::WeatherSnapshotFailed& value) const noexcept {
        return kestrovane::hashing::of(value.message);
    }
};

// Placed after the hashes of the three snapshot states, because hashing the state member relies on
// them and a specialisation must be declared before its first use.
template <> struct std::hash<kestrovane::WeatherSnapshot> {
    std::size_t operator()(const kestrovane::WeatherSnapshot& value) const noexcept {
        return kestrovane::hashing::of(value.locationName, value.condition, value.temperature, value.highTemperature,
                                       value.lowTemperature, value.feelsLike, value.humidity, value.wind, value.isDay,
                                       value.state);
    }
};

template <> struct std::hash<kestrovane::WeatherLookupLoading> {
    std::size_t operator()(const kestrovane::WeatherLookupLoading&) const noexcept { return 0; }
};

template <> struct std::hash<kestrovane::WeatherLookupFailed> {
    std::size_t operator()(const kestrovane::WeatherLookupFailed& value) const noexcept {
        return kestrovane::hashing::of(value.message);
    }
};
