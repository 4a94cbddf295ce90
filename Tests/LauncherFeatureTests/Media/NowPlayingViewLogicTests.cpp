/*
 * Tests the plain functions behind the now playing card and its bars: the subtitle, the artwork
 * key, colours taken from pixels, device symbols, bar geometry and the nudge on a track change. No
 * coordinator or clock is involved; inputs are small literals and the expected numbers are written
 * out. The track change tracker is the exception in that it keeps state, so its steps have to run
 * in order.
 */
#include "LauncherFeature/Media/MediaOutputDeviceSymbol.hpp"
#include "LauncherFeature/Media/MediaPlaybackVisualizer.hpp"
#include "LauncherFeature/Media/NowPlayingSuggestionCard.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kestrovane {
namespace {

namespace Card = NowPlayingSuggestionCard;
namespace Visualizer = MediaPlaybackVisualizer;
using Direction = MediaPlaybackTrackChangeDirection;

MediaPlaybackSnapshot playback(MediaPlaybackSource source, std::string artist, std::string album) {
    return {.source = source, .title = "Song", .artist = std::move(artist), .album = std::move(album)};
}

// Colour channels come from floating point steps and get a tolerance, while alpha must be exactly
// 1. The ASSERT leaves this helper alone, so the caller goes on to its next check.
void expectColor(const std::optional<ColorComponents>& color, ColorComponents expected) {
    ASSERT_TRUE(color.has_value());
    EXPECT_NEAR(color->red, expected.red, 1e-9);
    EXPECT_NEAR(color->green, expected.green, 1e-9);
    EXPECT_NEAR(color->blue, expected.blue, 1e-9);
    EXPECT_EQ(color->alpha, 1);
}

TEST(NowPlayingViewLogicTest, SubtitleJoinsArtistAndAlbumOrFallsBackToThePlayer) {
    struct Case {
        MediaPlaybackSource source;
        std::string artist;
        std::string album;
        std::string subtitle;
    };
    // Both names are trimmed before use, so one made of blanks counts as missing. The player's
    // name stands in for a missing artist, and an album equal to the artist is not repeated.
    const Case cases[] = {
        {MediaPlaybackSource::music, "", "Blue Album", "Music - Blue Album"},
        {MediaPlaybackSource::spotify, "Band", "Band", "Band"},
        {MediaPlaybackSource::spotify, " \n ", "", "Spotify"},
        {MediaPlaybackSource::music, "  Band ", " Album\n", "Band - Album"},
        {MediaPlaybackSource::music, "Band", "  ", "Band"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Card::subtitle(playback(c.source, c.artist, c.album)), c.subtitle) << c.subtitle;
    }
}

TEST(NowPlayingViewLogicTest, ArtworkKeyNamesTheTrackAndItsArtwork) {
    auto song = playback(MediaPlaybackSource::spotify, "Band", "Album");
    // The literal is split because a hex escape takes in as many hex digits as follow: the "Ba" of
    // "Band" and the "A" of "Album" would become part of \x1f. The key ends in a separator since
    // this song has no artwork address.
    EXPECT_EQ(Card::artworkKey(song), "Spotify\x1fSong\x1f"
                                      "Band\x1f"
                                      "Album\x1f");
    auto otherAlbum = song;
    otherAlbum.album = "Live";
    EXPECT_NE(Card::artworkKey(otherAlbum), Card::artworkKey(song));
    // Play state and position change all the time during a song. If they were part of the key, the
    // same artwork would count as new with each reading.
    auto playing = song;
    playing.isPlaying = true;
    playing.position = 40;
    EXPECT_EQ(Card::artworkKey(playing), Card::artworkKey(song));
    song.artworkURL = "https://i.scdn.co/image/ab67";
    // The address is the last part of the key, so whatever follows the final separator must be
    // exactly that.
    EXPECT_EQ(Card::artworkKey(song).substr(Card::artworkKey(song).rfind('\x1f') + 1), "https://i.scdn.co/image/ab67");
}

TEST(NowPlayingViewLogicTest, AverageColourKeepsTheHueAndRaisesDullOrDarkArtwork) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<std::uint8_t> pixels;
        ColorComponents average;
        ColorComponents tint;
    };
    // Red and blue average to 127.5 of 255, or 0.5, which is raised to 0.62. The tint is 1.08
    // times brighter, 0.6696, and its lowest channel is 0.08 of that instead of 0. Grey, about
    // 0.39, is also raised to 0.62 and gains saturation by lowering green and blue to 0.55 of red,
    // so it comes out reddish. Green is already at full brightness and stays at 1.
    const Case cases[] = {
        {"vivid green stays", 1, 1, {0, 255, 0, 255}, {0, 1, 0, 1}, {0.08, 1, 0.08, 1}},
        {"red and blue mean to a dark purple, brightened",
         2,
         1,
         {255, 0, 0, 255, 0, 0, 255, 255},
         {0.62, 0, 0.62, 1},
         {0.6696, 0.6696 * 0.08, 0.6696, 1}},
        {"grey gains saturation and brightness",
         1,
         2,
         {100, 100, 100, 255, 100, 100, 100, 255},
         {0.62, 0.62 * 0.55, 0.62 * 0.55, 1},
         {0.6696, 0.6696 * 0.58, 0.6696 * 0.58, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Card::ArtworkPixels artwork{c.width, c.height, c.pixels};
        expectColor(Card::averageColor(artwork), c.average);
        expectColor(Card::visualizerTint(artwork), c.tint);
    }
}

TEST(NowPlayingViewLogicTest, EmptyOrShortArtworkHasNoColour) {
    // A pixel takes four bytes, so two by two needs 16 and these 4 are too few. A zero width gives
    // no colour either, even with bytes present.
    const std::vector<std::uint8_t> onePixel = {10, 20, 30, 255};
    EXPECT_EQ(Card::averageColor({0, 0, {}}), std::nullopt);
    EXPECT_EQ(Card::averageColor({2, 2, onePixel}), std::nullopt);
    EXPECT_EQ(Card::visualizerTint({0, 1, onePixel}), std::nullopt);
}

TEST(NowPlayingViewLogicTest, DeviceSymbols) {
    using Kind = MediaPlaybackOutputDeviceKind;
    // The flag tells whether a filled variant exists for the badge: "homepod" becomes
    // "homepod.fill", while a symbol without it keeps its name. "macmini.fill" already names the
    // filled form and so has false.
    EXPECT_EQ(mediaOutputDeviceSymbol(Kind::homePod), (MediaOutputDeviceSymbol{"homepod", true}));
    EXPECT_EQ(mediaOutputDeviceSymbol(Kind::homePodMini), (MediaOutputDeviceSymbol{"homepodmini", true}));
    EXPECT_EQ(mediaOutputDeviceSymbol(Kind::airPlay), (MediaOutputDeviceSymbol{"airplayaudio", false}));
    EXPECT_EQ(mediaOutputDeviceSymbol(Kind::macMini), (MediaOutputDeviceSymbol{"macmini.fill", false}));
    EXPECT_EQ(mediaOutputDeviceSymbol(Kind::speaker), (MediaOutputDeviceSymbol{"speaker.wave.2.fill", false}));
    EXPECT_EQ(mediaOutputDeviceSymbol(Kind::homePod).badgeName(), "homepod.fill");
    EXPECT_EQ(mediaOutputDeviceSymbol(Kind::airPlay).badgeName(), "airplayaudio");
}

TEST(NowPlayingViewLogicTest, VisualizerBarsAreCentredAndPulseOutOfStep) {
    // In a width of 16 the centres lie 4 apart and are symmetric about 8. A width of 20 adds 2 on
    // each side, which moves the first centre from 2 to 4.
    const double centres[] = {2, 6, 10, 14};
    for (int index = 0; index < Visualizer::barCount; ++index) {
        EXPECT_DOUBLE_EQ(Visualizer::barCenterX(16, index), centres[index]);
    }
    EXPECT_DOUBLE_EQ(Visualizer::barCenterX(20, 0), 4);
    EXPECT_DOUBLE_EQ(Visualizer::levelDurationSeconds(0), 0.78);
    // The last bar takes longer for a pulse than the first and starts 0.24 seconds late, which
    // keeps the bars from rising together.
    EXPECT_DOUBLE_EQ(Visualizer::levelDurationSeconds(3), 1.05);
    EXPECT_DOUBLE_EQ(Visualizer::levelBeginOffsetSeconds(3), 0.24);
    EXPECT_DOUBLE_EQ(Visualizer::levelKeyFrames.front().scale * Visualizer::maxHeight, 4);
}

TEST(NowPlayingViewLogicTest, OnlyAChangeOfTrackNudgesTheBars) {
    struct Step {
        const char* id;
        std::optional<Direction> direction;
        std::optional<double> nudgeFromX;
    };
    // One tracker serves all steps, as each result depends on the id before it.
    Visualizer::TrackChangeTracker tracker;
    // The direction sets the side the bars come from: 3 for next, -3 for previous. A new track
    // without a direction still gives a nudge, from 0, which is different from no nudge at all.
    const Step steps[] = {
        {"a", Direction::next, std::nullopt}, // the first id never animates
        {"a", Direction::next, std::nullopt}, // nor does an unchanged one
        {"b", Direction::next, 3},
        {"c", Direction::previous, -3},
        {"d", std::nullopt, 0},
    };
    for (const auto& step : steps) {
        const auto nudge = tracker.update(step.id, step.direction);
        // Stops the test on a mismatch, so the expected value is dereferenced below only when both
        // sides have one.
        ASSERT_EQ(nudge.has_value(), step.nudgeFromX.has_value()) << step.id;
        if (nudge) {
            EXPECT_EQ(nudge->translationFromX, *step.nudgeFromX) << step.id;
        }
    }
}

} // namespace
} // namespace kestrovane
