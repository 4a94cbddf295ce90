/*
 * Places the bars, staggers their pulses by index, and compares playback ids between updates to
 * decide when a nudge is due.
 */
#include "LauncherFeature/Media/MediaPlaybackVisualizer.hpp"

namespace kestrovane::MediaPlaybackVisualizer {

// In a view 16 wide the span is 4 * 3 + 2 = 14, so the centres fall at 2, 6, 10 and 14.
double barCenterX(double boundsWidth, int index) {
    const double span = barPitch * (barCount - 1) + barWidth;
    return (boundsWidth - span) / 2 + barWidth / 2 + barPitch * index;
}

double levelDurationSeconds(int index) {
    return 0.78 + 0.09 * index;
}

double levelBeginOffsetSeconds(int index) {
    return 0.08 * index;
}

std::optional<TrackChangeNudge> TrackChangeTracker::update(const std::string& playbackID,
                                                           std::optional<MediaPlaybackTrackChangeDirection> direction) {
    // An empty stored id means nothing was shown before, so the first id only gets remembered.
    const bool changed = !currentPlaybackID_.empty() && currentPlaybackID_ != playbackID;
    currentPlaybackID_ = playbackID;
    if (!changed) {
        return std::nullopt;
    }
    double translation = 0;
    if (direction) {
        translation = *direction == MediaPlaybackTrackChangeDirection::previous ? -3 : 3;
    }
    return TrackChangeNudge{.translationFromX = translation};
}

} // namespace kestrovane::MediaPlaybackVisualizer
