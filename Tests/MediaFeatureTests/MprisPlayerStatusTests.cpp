/*
 * Tests how the properties of an MPRIS player are read from JSON and then turned into the reply
 * text that the playback parser understands. Reading is lenient field by field, so one odd value
 * does not spoil the others. Writing depends on the source slot the reply is for, since the two
 * slots differ in the unit of the duration and in whether artwork is passed on.
 */
#include "MediaFeature/MediaPlaybackReply.hpp"
#include "MediaFeature/MprisPlayerStatus.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrovane;

// Players send any type where the interface names one; each field reads what can
// be read and leaves the rest absent.
TEST(MprisPlayerStatus, ReadsFieldsOfAnyTypeLeniently) {
    // The length must end up as a signed 64-bit number of microseconds. Digits in a string are
    // accepted and 2.9e6 gives 2900000, but 1e300, the largest unsigned value and "12s" leave it
    // absent rather than wrapped or half read. In the artist list the empty string and the null
    // drop out and 7 becomes "7". A title that is an object reads as empty.
    const struct {
        const char* name;
        nlohmann::json metadata;
        MprisPlayerStatus expected;
    } cases[] = {
        {"as the interface says",
         {{"xesam:title", "Blue"},
          {"xesam:artist", {"Miles", "Bill"}},
          {"xesam:album", "Kind"},
          {"mpris:length", 337000000},
          {"mpris:artUrl", "https://a/c.jpg"},
          {"mpris:trackid", "/t/1"}},
         {.title = "Blue",
          .artists = {"Miles", "Bill"},
          .album = "Kind",
          .lengthMicroseconds = 337000000,
          .artURL = "https://a/c.jpg",
          .trackID = "/t/1"}},
        {"numbers and a lone artist",
         {{"xesam:title", 42}, {"xesam:artist", "Solo"}, {"mpris:length", "1500"}},
         {.title = "42", .artists = {"Solo"}, .lengthMicroseconds = 1500}},
        {"a double length is cut, empty artists left out",
         {{"mpris:length", 2.9e6}, {"xesam:artist", {"", 7, nullptr}}},
         {.artists = {"7"}, .lengthMicroseconds = 2900000}},
        {"lengths that fit no 64-bit number",
         {{"mpris:length", 1e300}, {"xesam:title", nlohmann::json::object()}},
         {.lengthMicroseconds = std::nullopt}},
        {"an unsigned length above the largest signed one",
         {{"mpris:length", std::numeric_limits<std::uint64_t>::max()}},
         {.lengthMicroseconds = std::nullopt}},
        {"a length text with more than digits", {{"mpris:length", "12s"}}, {.lengthMicroseconds = std::nullopt}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto status = MprisValues::playerStatus({{"PlaybackStatus", "Playing"}, {"Metadata", testCase.metadata}});
        EXPECT_EQ(status.playbackStatus, "Playing");
        EXPECT_EQ(status.title, testCase.expected.title);
        EXPECT_EQ(status.artists, testCase.expected.artists);
        EXPECT_EQ(status.album, testCase.expected.album);
        EXPECT_EQ(status.lengthMicroseconds, testCase.expected.lengthMicroseconds);
        EXPECT_EQ(status.artURL, testCase.expected.artURL);
        EXPECT_EQ(status.trackID, testCase.expected.trackID);
    }
    // Metadata that is no object counts as having no fields, and the status is still read.
    const auto withoutMetadata = MprisValues::playerStatus({{"PlaybackStatus", 3}, {"Metadata", "none"}});
    EXPECT_EQ(withoutMetadata.playbackStatus, "3");
    EXPECT_TRUE(withoutMetadata.title.empty());
    // Even properties that are no object at all give an empty status instead of an exception.
    EXPECT_TRUE(MprisValues::playerStatus(nlohmann::json::array()).playbackStatus.empty());
}

TEST(MprisPlayerStatus, RepliesInEachSlotsUnits) {
    const MprisPlayerStatus status{.playbackStatus = "Paused",
                                   .title = "Blue",
                                   .artists = {"Miles", "Bill"},
                                   .album = "Kind",
                                   .lengthMicroseconds = 337'400'000,
                                   .artURL = "https://a/c.jpg",
                                   .positionMicroseconds = 61'600'000};
    // 337.4 s and 61.6 s are rounded to whole seconds, 337 and 62. The artwork field stays empty
    // in this slot but is still written, as a reply needs all seven fields.
    EXPECT_EQ(MprisValues::playbackReplyText(MediaPlaybackSource::music, status),
              MediaPlaybackReply::text({"paused", "Blue", "Miles, Bill", "Kind", "337", "62", ""}));
    // Here the duration is in milliseconds, which the reply parser turns back into seconds for
    // this source when the number is above 10000. The position stays in seconds.
    EXPECT_EQ(MprisValues::playbackReplyText(MediaPlaybackSource::spotify, status),
              MediaPlaybackReply::text({"paused", "Blue", "Miles, Bill", "Kind", "337400", "62", "https://a/c.jpg"}));
    // A stopped player gives an empty reply, which the parser reads as no playback.
    EXPECT_EQ(MprisValues::playbackReplyText(MediaPlaybackSource::music, {.playbackStatus = "Stopped"}), "");
}
