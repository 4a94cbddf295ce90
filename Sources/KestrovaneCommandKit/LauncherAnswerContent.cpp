/*
 * Names the tracking statuses and hashes the answer cards. Each hash takes in every member its
 * type compares, including the loading flag and error where a card has them, so a card still
 * loading and its finished form are different values to a hashed container.
 */
#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"

namespace kestrovane {

std::string_view name(LauncherTrackingStatus status) {
    switch (status) {
    case LauncherTrackingStatus::found:
        return "found";
    case LauncherTrackingStatus::notFound:
        return "notFound";
    }
    // Reached only by a value outside the enumeration, which gets an empty name. The switch has no
    // default, so compilers can warn when a new case is not handled.
    return {};
}

} // namespace kestrovane

using kestrovane::hashing::of;

std::size_t std::hash<kestrovane::LauncherTranslationContent>::operator()(
    const kestrovane::LauncherTranslationContent& value) const noexcept {
    return of(value.sourceText, value.sourceLanguageName, value.targetText, value.targetLanguageName, value.isLoading,
              value.errorMessage);
}

std::size_t std::hash<kestrovane::LauncherWeatherContent>::operator()(
    const kestrovane::LauncherWeatherContent& value) const noexcept {
    return of(value.locationName, value.condition, value.temperature, value.highTemperature, value.lowTemperature,
              value.feelsLike, value.humidity, value.wind, value.isDay, value.isLoading, value.errorMessage);
}

std::size_t std::hash<kestrovane::LauncherTrackingEventContent>::operator()(
    const kestrovane::LauncherTrackingEventContent& value) const noexcept {
    return of(value.date, value.location, value.status, value.description);
}

std::size_t std::hash<kestrovane::LauncherTrackingContent>::operator()(
    const kestrovane::LauncherTrackingContent& value) const noexcept {
    return of(value.trackingNumber, value.providerName, value.status, value.statusText, value.latestStatus,
              value.events, value.trackedAt, value.isLoading, value.errorMessage);
}
