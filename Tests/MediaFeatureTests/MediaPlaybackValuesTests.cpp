/*
 * Tests the plain playback values: the two identity strings of a snapshot, its position estimated
 * for a given moment, and the builders that clean up device names and limits. The track identity
 * tells whether two readings are of the same track, while the id also changes with artwork and
 * play state. Most snapshot tests start from one sample song captured at a fixed time and alter
 * single fields, so each expectation follows from the field that was changed.
 */
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

const WallTime capturedAt = WallTime{} + 1000s;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

MediaPlaybackSnapshot song() {
    return {.source = MediaPlaybackSource::music,
            .title = "Song",
            .artist = "Band",
            .album = "Album",
            .isPlaying = true,
            .duration = 215,
            .position = 12,
            .artworkURL = "https://art.example/1.jpg",
            .capturedAt = capturedAt};
}

TEST(MediaPlaybackValuesTest, IdentityJoinsTrackFieldsWithUnitSeparators) {
    // The duration is part of the identity and is written with one decimal, so 215 becomes 215.0.
    // The literal is split where the next character is a hex digit (B, A, 2), which the \x1f
    // escape would otherwise swallow.
    EXPECT_EQ(song().trackIdentity(), "Music\x1fSong\x1f"
                                      "Band\x1f"
                                      "Album\x1f"
                                      "215.0");
    EXPECT_EQ(song().id(), song().trackIdentity() + "\x1fhttps://art.example/1.jpg\x1fplaying");

    auto withoutArtwork = song();
    withoutArtwork.artworkURL.reset();
    withoutArtwork.isPlaying = false;
    // Missing artwork leaves its field empty but keeps the separator, so the play state stays in
    // the same place.
    EXPECT_EQ(withoutArtwork.id(), song().trackIdentity() + "\x1f\x1fpaused");
}

TEST(MediaPlaybackValuesTest, IdentityIgnoresPositionAndTimeButIdFollowsPlayState) {
    auto later = song();
    // Position and capture time differ between two readings of one playing track; if they counted,
    // each reading would look like a new track.
    later.position = 99;
    later.capturedAt += 30s;
    EXPECT_EQ(later.trackIdentity(), song().trackIdentity());
    EXPECT_EQ(later.id(), song().id());
    later.isPlaying = false;
    EXPECT_EQ(later.trackIdentity(), song().trackIdentity());
    EXPECT_NE(later.id(), song().id());
}

TEST(MediaPlaybackValuesTest, EstimatedPositionAndProgress) {
    struct Case {
        const char* name;
        bool isPlaying;
        double position;
        double duration;
        std::chrono::seconds sinceCapture;
        double expectedPosition;
        double expectedProgress;
    };
    // While playing, the time since capture is added and the sum kept between 0 and the duration:
    // 30 + 4 = 34, and 34 / 200 = 0.17; 190 + 30 stops at 200. With a duration of 0 or below there
    // is no end to stop at, so the position does not run on and progress is 0. A paused position
    // beyond the end stays 250, but its progress is capped at 1.
    const Case cases[] = {
        {"playing runs on with time", true, 30, 200, 4s, 34, 0.17},
        {"playing stops at the end", true, 190, 200, 30s, 200, 1},
        {"a date before the reading never goes below 0", true, 5, 200, -10s, 0, 0},
        {"without a duration the position is kept", true, 40, 0, 30s, 40, 0},
        {"without a duration a negative position is 0", true, -3, 0, 30s, 0, 0},
        {"without a duration a NaN position is 0", true, nan, -1, 30s, 0, 0},
        {"paused stays put", false, 50, 200, 30s, 50, 0.25},
        {"paused beyond the duration is kept", false, 250, 200, 30s, 250, 1},
        {"paused below 0 is 0", false, -5, 200, 30s, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto snapshot = song();
        snapshot.isPlaying = c.isPlaying;
        snapshot.position = c.position;
        snapshot.duration = c.duration;
        EXPECT_DOUBLE_EQ(snapshot.estimatedPosition(capturedAt + c.sinceCapture), c.expectedPosition);
        EXPECT_DOUBLE_EQ(snapshot.progress(capturedAt + c.sinceCapture), c.expectedProgress);
    }
}

TEST(MediaPlaybackValuesTest, PlayingNaNPositionEstimatesNaNButNoProgress) {
    auto snapshot = song();
    snapshot.position = nan;
    EXPECT_TRUE(std::isnan(snapshot.estimatedPosition(capturedAt)));
    EXPECT_EQ(snapshot.progress(capturedAt), 0);
    // NaN is unequal to itself, so a snapshot holding one differs even from itself. Code that
    // looks for changes by comparing snapshots would see one each time.
    EXPECT_NE(snapshot, snapshot);
}

TEST(MediaPlaybackValuesTest, DeviceBuilderTrimsAndRejectsBlankNames) {
    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"  Speakers \n", "Speakers"},
        {" \n\t ", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto device = MediaPlaybackOutputDevice::make(73, c.name, MediaPlaybackOutputDeviceKind::speaker);
        // Stops the test on a mismatch, so that the stored name below is not read from an empty
        // optional.
        ASSERT_EQ(device.has_value(), c.stored.has_value());
        if (device) {
            EXPECT_EQ(device->name, *c.stored);
            EXPECT_EQ(device->id, 73u);
        }
    }
}

TEST(MediaPlaybackValuesTest, ConfigurationRaisesPendingLimitToOne) {
    // Zero and negative limits are raised to 1, so at least one control operation can be pending;
    // larger values pass through unchanged.
    EXPECT_EQ(MediaPlaybackConfiguration::make(3.5, 0).maximumPendingControlOperations, 1);
    EXPECT_EQ(MediaPlaybackConfiguration::make(3.5, -3).maximumPendingControlOperations, 1);
    EXPECT_EQ(MediaPlaybackConfiguration::make(3.5, 16).maximumPendingControlOperations, 16);
    EXPECT_EQ(MediaPlaybackConfiguration::make(3.5, 16).disappearanceGrace, 3.5);
}

TEST(MediaPlaybackValuesTest, SourceReadsOnlyExactNames) {
    EXPECT_EQ(mediaPlaybackSourceNamed("Music"), MediaPlaybackSource::music);
    EXPECT_EQ(mediaPlaybackSourceNamed("Spotify"), MediaPlaybackSource::spotify);
    // Matching is case-sensitive, so the lower-case spellings name no source.
    EXPECT_EQ(mediaPlaybackSourceNamed("spotify"), std::nullopt);
    EXPECT_EQ(mediaPlaybackSourceNamed("music"), std::nullopt);
}

} // namespace
} // namespace kestrovane
