/*
 * Tests the text form in which a player's answer travels: seven fields joined by the \x1e
 * separator, in the order state, title, artist, album, duration, position, artwork. Most cases
 * build a reply with the text builder, parse it and compare the whole snapshot, so writer and
 * parser are checked against each other. The last test covers the rounding of seek positions to
 * whole seconds.
 */
#include "MediaFeature/MediaPlaybackReply.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// Handed to the parser and expected back in the snapshot, which keeps whole-value comparison
// possible.
const WallTime replyCapturedAt = WallTime{} + 1000s;

// Duration and position are strings so that a case can pass text that is no number.
std::string reply(std::string state, std::string duration, std::string position = "12", std::string title = "Song",
                  std::string artwork = "") {
    return MediaPlaybackReply::text({.state = std::move(state),
                                     .title = std::move(title),
                                     .artist = "Band",
                                     .album = "Album",
                                     .duration = std::move(duration),
                                     .position = std::move(position),
                                     .artwork = std::move(artwork)});
}

// An empty expected value means that the parser must reject the whole reply.
struct ParseCase {
    std::string name;
    std::string reply;
    MediaPlaybackSource source;
    std::optional<MediaPlaybackSnapshot> expected;
};

MediaPlaybackSnapshot snapshot(MediaPlaybackSource source, bool isPlaying, double duration, double position,
                               std::string title = "Song", std::optional<std::string> artwork = std::nullopt) {
    return {.source = source,
            .title = std::move(title),
            .artist = "Band",
            .album = "Album",
            .isPlaying = isPlaying,
            .duration = duration,
            .position = position,
            .artworkURL = std::move(artwork),
            .capturedAt = replyCapturedAt};
}

TEST(MediaPlaybackReplyTest, ParsesRepliesAsThePlayersWriteThem) {
    using enum MediaPlaybackSource;
    // Too few fields or an unknown state reject the reply, while a bad number only becomes 0. A
    // Spotify duration above 10000 is taken as milliseconds, so 215000 gives 215 but 10000 stays.
    // A separator inside a title must vanish on the way, or the later fields would shift by one.
    // The six-field literal is split after each \x1e because a hex escape takes in every hex digit
    // that follows, such as the A.
    const std::vector<ParseCase> cases{
        {"empty", "  \n", music, std::nullopt},
        {"six fields",
         "playing\x1eS\x1e"
         "A\x1e"
         "B\x1e"
         "1\x1e"
         "2",
         music, std::nullopt},
        {"unknown state", reply("stopped", "215"), music, std::nullopt},
        {"state in any case", reply("PlayIng", "215"), music, snapshot(music, true, 215, 12)},
        {"paused", reply("paused", "215"), music, snapshot(music, false, 215, 12)},
        {"spotify milliseconds", reply("playing", "215000"), spotify, snapshot(spotify, true, 215, 12)},
        {"spotify 10000 stays", reply("playing", "10000"), spotify, snapshot(spotify, true, 10000, 12)},
        {"music never converted", reply("playing", "215000"), music, snapshot(music, true, 215000, 12)},
        {"unparsable numbers", reply("playing", "long", "12s"), music, snapshot(music, true, 0, 0)},
        {"empty title names the player", reply("playing", "215", "0", ""), spotify,
         snapshot(spotify, true, 215, 0, "Spotify")},
        {"path artwork", reply("playing", "215", "12", "Song", " /tmp/My Art.png "), music,
         snapshot(music, true, 215, 12, "Song", "file:///tmp/My%20Art.png")},
        {"web artwork", reply("playing", "215", "12", "Song", "https://i.scdn.co/image/ab"), spotify,
         snapshot(spotify, true, 215, 12, "Song", "https://i.scdn.co/image/ab")},
        {"separator inside a title", reply("playing", "215", "12", "So\x1eng"), music, snapshot(music, true, 215, 12)},
        {"extra fields ignored", reply("playing", "215") + "\x1e" + "more", music, snapshot(music, true, 215, 12)},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(MediaPlaybackReply::parse(testCase.reply, testCase.source, std::nullopt, replyCapturedAt),
                  testCase.expected)
            << testCase.name;
    }
}

TEST(MediaPlaybackReplyTest, SeekTargetsRoundHalvesAwayAndNeverGoNegative) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The range is checked on the value as given: -1e19 yields nothing, although a small negative
    // such as -4.2 becomes 0. A 64-bit signed integer ends near 9.2e18, so 1e19 does not fit.
    const std::vector<std::pair<double, std::optional<std::int64_t>>> cases{
        {-4.2, 0},
        {0.49, 0},
        {12.5, 13},
        {12.49, 12},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {infinity, std::nullopt},
        {-infinity, std::nullopt},
        {1e19, std::nullopt},
        {-1e19, std::nullopt},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(MediaPlaybackReply::seekTarget(seconds), expected) << seconds;
    }
}

} // namespace
} // namespace kestrovane
