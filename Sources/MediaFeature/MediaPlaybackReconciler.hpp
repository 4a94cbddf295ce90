#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// Decides what is shown after each reading: keeps the last playback for a grace
// period when the player stops answering, keeps an optimistic seek position until
// the player catches up, and reports a requested track change once, on the first
// reading that shows the new track. Owned by the playback model, which passes the
// time.
class MediaPlaybackReconciler {
public:
    struct Timing {
        double disappearanceGrace = 0;        // seconds the last playback outlives empty readings
        double seekAcceptanceTolerance = 2.0; // seconds between report and expectation that confirm a seek
        double seekOptimismTTL = 1.25;        // seconds an optimistic position may override the player
    };

    explicit MediaPlaybackReconciler(Timing timing) : timing_(timing) {}

    // The state to show after `reading`, given what is shown now.
    [[nodiscard]] MediaPlaybackState reconcile(const MediaPlaybackState& shown,
                                               const std::optional<MediaPlaybackSnapshot>& reading, WallTime now);

    // A seek sent to the player, its target already clamped to the track.
    void registerSeek(std::string trackIdentity, double targetPosition, WallTime requestedAt);
    // A previous or next request, until the track is seen to change.
    void setPendingTrackChangeDirection(MediaPlaybackTrackChangeDirection direction);

private:
    struct PendingSeek {
        std::string trackIdentity;
        double targetPosition = 0;
        WallTime requestedAt;
    };

    [[nodiscard]] std::optional<MediaPlaybackSnapshot> applyPendingSeek(std::optional<MediaPlaybackSnapshot> candidate,
                                                                        WallTime now);

    Timing timing_;
    std::optional<WallTime> missingSince_;
    std::optional<PendingSeek> pendingSeek_;
    std::optional<MediaPlaybackTrackChangeDirection> pendingTrackChangeDirection_;
};

} // namespace kestrovane
