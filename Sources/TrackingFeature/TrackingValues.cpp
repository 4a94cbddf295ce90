/*
 * Maps a tracking status to its text and back; the spellings in both functions must stay the same
 * so that a written name reads back.
 */
#include "TrackingFeature/TrackingValues.hpp"

namespace kestrovane {

std::string_view name(TrackingStatus status) {
    return status == TrackingStatus::found ? "found" : "notFound";
}

std::optional<TrackingStatus> trackingStatusNamed(std::string_view text) {
    if (text == "found") {
        return TrackingStatus::found;
    }
    if (text == "notFound") {
        return TrackingStatus::notFound;
    }
    return std::nullopt;
}

} // namespace kestrovane
