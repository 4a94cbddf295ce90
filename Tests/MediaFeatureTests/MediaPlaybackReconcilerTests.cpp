/*
 * Tests how a series of player readings becomes the playback state that is shown: how long a
 * vanished player lingers, when a seek's target stands in for a lagging report, and which track
 * change carries the requested direction. The fixture keeps one reconciler and the last state it
 * gave, and each read feeds that state back in with a new reading, so the order of reads within a
 * test matters. Times are offsets from one fixed start, so nothing waits on a real clock.
 */
#include "MediaFeature/MediaPlaybackReconciler.hpp"

#include "MediaTestSupport.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace media_test;
using Direction = MediaPlaybackTrackChangeDirection;

const WallTime start = WallTime{} + 5000s;

struct ReconcilerTest : testing::Test {
    MediaPlaybackReconciler reconciler{{.disappearanceGrace = 3.5}};
    MediaPlaybackState shown;

    // Returns a reference to the stored state, so the next read changes what an earlier result
    // refers to. Check a result before reading again.
    const MediaPlaybackState& read(const std::optional<MediaPlaybackSnapshot>& reading, std::chrono::milliseconds at) {
        shown = reconciler.reconcile(shown, reading, start + at);
        return shown;
    }
};

TEST_F(ReconcilerTest, PlaybackOutlivesEmptyReadingsForTheGrace) {
    const auto playing = track("Song", true, 10, 200, start);
    read(playing, 0ms);
    struct Step {
        std::chrono::milliseconds at;
        bool stillShown;
    };
    // The 3.5 s count from the first empty reading, not from the last one with a track: at 4000 ms
    // only 2 s have passed since 2000 ms, at 6000 ms it is 4 s.
    for (const auto& step : {Step{2000ms, true}, Step{4000ms, true}, Step{6000ms, false}}) {
        SCOPED_TRACE(step.at.count());
        EXPECT_EQ(read(std::nullopt, step.at).playback.has_value(), step.stillShown);
    }
    EXPECT_EQ(read(std::nullopt, 8000ms), MediaPlaybackState{});
}

TEST_F(ReconcilerTest, SeekPositionHoldsUntilThePlayerCatchesUpOrOptimismEnds) {
    struct Case {
        const char* name;
        std::chrono::milliseconds firstAt;
        double firstReported;
        double firstShown;
        std::optional<double> laterReportedAt1s; // a second reading 1 s after the seek
        double laterShown;
    };
    // The seek goes to 60 at the start. After 0.5 s of play the target has run on to 60.5, which
    // is shown instead of the reported 20. At 1.3 s the target is no longer held, so 20 is shown.
    const Case cases[] = {
        {"lagging then caught up", 500ms, 20, 60.5, 61.2, 61.2},
        {"lagging past the optimism", 1300ms, 20, 20, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reconciler = MediaPlaybackReconciler({.disappearanceGrace = 3.5});
        shown = {};
        read(track("Song", true, 58, 200, start), 0ms);
        reconciler.registerSeek(shown.playback->trackIdentity(), 60, start);

        const auto& first = read(track("Song", true, c.firstReported, 200, start + c.firstAt), c.firstAt);
        EXPECT_DOUBLE_EQ(first.playback->position, c.firstShown);
        if (c.laterReportedAt1s) {
            EXPECT_EQ(first.playback->capturedAt, start + c.firstAt);
            const auto& later = read(track("Song", true, *c.laterReportedAt1s, 200, start + 1s), 1000ms);
            EXPECT_DOUBLE_EQ(later.playback->position, c.laterShown);
            // Confirmed: a lagging report right after is shown as reported.
            EXPECT_DOUBLE_EQ(read(track("Song", true, 20, 200, start + 1100ms), 1100ms).playback->position, 20);
        }
    }
}

TEST_F(ReconcilerTest, PausedSeekToTheClampedEndIsConfirmedNearIt) {
    read(track("Song", false, 100, 240, start), 0ms);
    // 240 is the full duration. A report half a second short of it counts as arrival, so the 100
    // that comes 100 ms later is shown rather than held back.
    reconciler.registerSeek(shown.playback->trackIdentity(), 240, start);
    EXPECT_DOUBLE_EQ(read(track("Song", false, 239.5, 240, start + 400ms), 400ms).playback->position, 239.5);
    EXPECT_DOUBLE_EQ(read(track("Song", false, 100, 240, start + 500ms), 500ms).playback->position, 100);
}

TEST_F(ReconcilerTest, SeekIsDroppedWhenTheTrackChanges) {
    read(track("Song", true, 10, 200, start), 0ms);
    reconciler.registerSeek(shown.playback->trackIdentity(), 60, start);
    EXPECT_DOUBLE_EQ(read(track("Other", true, 3, 200, start + 300ms), 300ms).playback->position, 3);
    // Had the seek survived the other track, this would show about 60.4.
    EXPECT_DOUBLE_EQ(read(track("Song", true, 10, 200, start + 400ms), 400ms).playback->position, 10);
}

TEST_F(ReconcilerTest, RequestedTrackChangeIsReportedOnceOnTheNewTrack) {
    read(track("A", true, 10, 200, start), 0ms);
    reconciler.setPendingTrackChangeDirection(Direction::next);
    struct Step {
        const char* title;
        std::optional<Direction> direction;
    };
    int at = 1;
    // The direction waits through a reading of the same track, goes out with the first change and
    // is then used up, so C gets none.
    for (const auto& step :
         {Step{"A", std::nullopt}, Step{"B", Direction::next}, Step{"B", std::nullopt}, Step{"C", std::nullopt}}) {
        SCOPED_TRACE(step.title);
        EXPECT_EQ(read(track(step.title, true, 0, 200, start), std::chrono::seconds(at++)).trackChangeDirection,
                  step.direction);
    }
}

TEST_F(ReconcilerTest, FirstReadingClearsAPendingDirection) {
    // With no earlier track to change from, the first reading uses up the direction unreported;
    // otherwise B would carry it.
    reconciler.setPendingTrackChangeDirection(Direction::previous);
    EXPECT_EQ(read(track("A", true, 0, 200, start), 0ms).trackChangeDirection, std::nullopt);
    EXPECT_EQ(read(track("B", true, 0, 200, start), 1000ms).trackChangeDirection, std::nullopt);
}

} // namespace
} // namespace kestrovane
