/*
 * Merges a new reading with the shown state in three steps: choose a candidate, lay a pending seek
 * over it, then decide whether a track change is reported. The pending marks live between calls
 * and are cleared as soon as they are answered, outdated or pointless.
 */
#include "MediaFeature/MediaPlaybackReconciler.hpp"

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <chrono>
#include <cmath>
#include <utility>

namespace kestrovane {

MediaPlaybackState MediaPlaybackReconciler::reconcile(const MediaPlaybackState& shown,
                                                      const std::optional<MediaPlaybackSnapshot>& reading,
                                                      WallTime now) {
    std::optional<MediaPlaybackSnapshot> candidate;
    if (reading) {
        missingSince_.reset();
        candidate = reading;
    } else if (!shown.playback) {
        missingSince_.reset();
        pendingSeek_.reset();
    } else {
        // The grace runs from the first empty reading, not the latest.
        if (!missingSince_) {
            missingSince_ = now;
        }
        // With a grace of 3 seconds and a first empty reading at second 10, the playback is still
        // shown at 12.9 and gone at 13. A grace of 0 removes it at once.
        if (secondsBetween(*missingSince_, now) < timing_.disappearanceGrace) {
            candidate = shown.playback;
        }
    }

    auto merged = applyPendingSeek(std::move(candidate), now);

    std::optional<MediaPlaybackTrackChangeDirection> direction;
    // A playback that appears or vanishes is not a change from one track to another, so a waiting
    // request is forgotten. While the track stays the same, the request is kept.
    if (!merged || !shown.playback) {
        pendingTrackChangeDirection_.reset();
    } else if (shown.playback->trackIdentity() != merged->trackIdentity()) {
        direction = std::exchange(pendingTrackChangeDirection_, std::nullopt);
    }
    return {.playback = std::move(merged), .trackChangeDirection = direction};
}

std::optional<MediaPlaybackSnapshot>
MediaPlaybackReconciler::applyPendingSeek(std::optional<MediaPlaybackSnapshot> candidate, WallTime now) {
    if (!candidate) {
        pendingSeek_.reset();
        return std::nullopt;
    }
    if (!pendingSeek_) {
        return candidate;
    }
    if (candidate->trackIdentity() != pendingSeek_->trackIdentity) {
        pendingSeek_.reset();
        return candidate;
    }
    const double elapsed = secondsBetween(pendingSeek_->requestedAt, now);
    if (!(elapsed < timing_.seekOptimismTTL)) {
        pendingSeek_.reset();
        return candidate;
    }
    // After a seek to 60 in a playing track of 200 seconds, 61 is expected one second later. A
    // report of 59.5 is within 2 seconds and confirms the seek, while a report of 20 is replaced
    // by 61.
    double expected = pendingSeek_->targetPosition + (candidate->isPlaying ? elapsed : 0);
    if (!(expected >= 0)) {
        expected = 0;
    }
    const double limit = candidate->duration > 0 ? candidate->duration : 0;
    if (expected > limit) {
        expected = limit;
    }
    if (std::fabs(candidate->position - expected) > timing_.seekAcceptanceTolerance) {
        // The player has not caught up yet: show where it is heading.
        candidate->position = expected;
        candidate->capturedAt = now;
        return candidate;
    }
    pendingSeek_.reset();
    return candidate;
}

void MediaPlaybackReconciler::registerSeek(std::string trackIdentity, double targetPosition, WallTime requestedAt) {
    pendingSeek_ = PendingSeek{std::move(trackIdentity), targetPosition, requestedAt};
}

void MediaPlaybackReconciler::setPendingTrackChangeDirection(MediaPlaybackTrackChangeDirection direction) {
    pendingTrackChangeDirection_ = direction;
}

} // namespace kestrovane
