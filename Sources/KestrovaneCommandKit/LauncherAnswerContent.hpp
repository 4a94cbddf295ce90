/*
 * Defines the plain values the translation, weather and parcel cards are drawn from, with the
 * equality and hashing needed to compare them. Each card carries its own loading flag and optional
 * error beside its texts, so one type serves while the answer is pending, when it has arrived and
 * when it has failed.
 */
#pragma once

#include "KestrovaneCommandKit/EnumNames.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The inline answers' cards. They hold display texts: each feature formats its
// temperatures, dates and statuses when it builds the command.
namespace kestrovane {

struct LauncherTranslationContent {
    std::string sourceText{};
    std::string sourceLanguageName{};
    std::string targetText{};
    std::string targetLanguageName{};
    bool isLoading = false; // still being fetched
    std::optional<std::string> errorMessage{};

    bool operator==(const LauncherTranslationContent&) const = default;
};

// An absent optional reading is not the same as an empty text: the two compare unequal.
struct LauncherWeatherContent {
    std::string locationName{};
    std::string condition{};
    std::string temperature{};
    std::optional<std::string> highTemperature{};
    std::optional<std::string> lowTemperature{};
    std::optional<std::string> feelsLike{};
    std::optional<std::string> humidity{};
    std::optional<std::string> wind{};
    bool isDay = false; // daytime at the location
    bool isLoading = false;
    std::optional<std::string> errorMessage{};

    bool operator==(const LauncherWeatherContent&) const = default;
};

enum class LauncherTrackingStatus {
    found,
    notFound,
};

// fromName searches this array, so a case missing here could not be read back from its name.
template <> struct EnumCases<LauncherTrackingStatus> {
    static constexpr std::array all = {LauncherTrackingStatus::found, LauncherTrackingStatus::notFound};
};

// These texts are what fromName compares: "notFound" reads back as the case, "NotFound" as none.
[[nodiscard]] std::string_view name(LauncherTrackingStatus status);

// One event of a parcel's timeline.
struct LauncherTrackingEventContent {
    std::string date{};
    std::string location{};
    std::string status{};
    std::string description{};

    bool operator==(const LauncherTrackingEventContent&) const = default;
};

struct LauncherTrackingContent {
    std::string trackingNumber{}; // identifies the parcel
    std::string providerName{};
    // Content built without a status does not claim that the parcel was found.
    LauncherTrackingStatus status = LauncherTrackingStatus::notFound;
    std::string statusText{};
    std::optional<std::string> latestStatus{};
    std::vector<LauncherTrackingEventContent> events{}; // in the provider's order
    // A point in time, not a display text. It takes part in the equality, so the same parcel
    // tracked at two moments gives unequal contents.
    std::optional<WallTime> trackedAt{};
    bool isLoading = false;
    std::optional<std::string> errorMessage{};

    bool operator==(const LauncherTrackingContent&) const = default;
};

} // namespace kestrovane

// These stand outside the namespace because a std::hash specialisation cannot be declared inside
// kestrovane.
KESTROVANE_DECLARE_HASH(kestrovane::LauncherTranslationContent)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherWeatherContent)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherTrackingEventContent)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherTrackingContent)
