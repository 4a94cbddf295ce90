/*
 * Checks the rows the media palette offers for the current playback, the identifiers that tie a
 * row to its command, and the reporting of player openings. A test sets the fixture's devices and
 * playback, then reads the rows from the coordinator. The opening test goes one level down to the
 * playback coordinator and finishes the pending openings by hand, in the order it wants to
 * examine.
 */
#include "LauncherFeature/Media/LauncherMediaActionID.hpp"
#include "LauncherFeature/Media/LauncherMediaActionMapper.hpp"
#include "MediaFixture.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace media_test;

struct LauncherMediaActionsTest : testing::Test, MediaFixture {
    // Paused at 12 of 200 seconds, with device 73 as the current output. Tests change the copy
    // they get before showing it.
    MediaPlaybackSnapshot intro() {
        auto snapshot = track("Intro", false, 12, 200, clock.wallNow());
        snapshot.outputDevice = MediaPlaybackOutputDevice{73, "Speakers", MediaPlaybackOutputDeviceKind::speaker};
        return snapshot;
    }
};

TEST_F(LauncherMediaActionsTest, PausedTrackWithDevicesGivesSevenRows) {
    // The second device has no identifier. A row could not address it, so it is left out of the
    // expected list.
    devices = {{73, "Speakers", MediaPlaybackOutputDeviceKind::speaker},
               {std::nullopt, "Living Room", MediaPlaybackOutputDeviceKind::airPlay}};
    show(intro());
    const auto actions = coordinator.actions();

    struct Row {
        std::string id;
        std::string title;
        std::string subtitle;
        std::string systemImage;
        std::optional<LauncherKeyboardShortcut> shortcut;
        bool isActive;
        bool dismisses;
    };
    using Key = LauncherKeyboardShortcut;
    // One row to open the player, one for the device and five for transport make seven. Order
    // matters, as rows are compared by index. The track is paused, so the toggle reads "Play", and
    // device 73 is active because it is also the snapshot's output.
    const std::vector<Row> expected = {
        {"default:media-open-player", "Open Spotify", "Intro", "app.fill", Key("Return"), false, true},
        {"media:output-device:73", "Speakers", "Current Output Device", "speaker.wave.2.fill", std::nullopt, true,
         false},
        {"media:play-pause", "Play", "Spotify", "play.fill", Key("Space"), false, false},
        {"media:previous", "Previous Track", "Spotify", "backward.fill", Key("Cmd Left"), false, false},
        {"media:next", "Next Track", "Spotify", "forward.fill", Key("Cmd Right"), false, false},
        {"media:seek-backward", "Rewind 10 Seconds", "Intro", "gobackward.10", Key("Left"), false, false},
        {"media:seek-forward", "Forward 10 Seconds", "Intro", "goforward.10", Key("Right"), false, false},
    };
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(expected[index].id);
        const auto& action = actions[index];
        EXPECT_EQ(action.id, expected[index].id);
        EXPECT_EQ(action.title, expected[index].title);
        EXPECT_EQ(action.subtitle, expected[index].subtitle);
        EXPECT_EQ(action.systemImage, expected[index].systemImage);
        EXPECT_EQ(action.shortcut, expected[index].shortcut);
        EXPECT_EQ(action.isActive, expected[index].isActive);
        EXPECT_EQ(action.dismissesLauncher, expected[index].dismisses);
        // Rows carry no command of their own; the interaction coordinator acts on the identifier.
        // That makes the id strings a contract between the two sides.
        EXPECT_EQ(action.commandAction, CommandAction(CommandAction::Noop{}));
        EXPECT_EQ(action.iconPath.has_value(), index == 0);
    }
}

TEST_F(LauncherMediaActionsTest, WithoutCurrentDeviceNoRowIsActiveAndWithoutDevicesSixRows) {
    // Zero is a real device number here, not a sign for "none", and must still give a row.
    devices = {{0, "Headphones", MediaPlaybackOutputDeviceKind::headphones}};
    auto snapshot = intro();
    // With no current output nothing can match, so the same kind of row turns inactive and its
    // subtitle loses the word "Current".
    snapshot.outputDevice.reset();
    show(snapshot);
    auto actions = coordinator.actions();
    ASSERT_EQ(actions.size(), 7u);
    EXPECT_EQ(actions[1].id, "media:output-device:0");
    EXPECT_EQ(actions[1].subtitle, "Output Device");
    EXPECT_EQ(actions[1].systemImage, "headphones");
    EXPECT_FALSE(actions[1].isActive);

    // No refresh is needed in between: the device list is read when the rows are built. Seven rows
    // minus the device leaves six.
    devices.clear();
    EXPECT_EQ(coordinator.actions().size(), 6u);
    show(std::nullopt);
    // Playback that disappears is held for the fixture's grace of 3.5 seconds. One empty reading,
    // 4 seconds and a second empty reading take it past that limit, and then no row remains.
    main.advance(std::chrono::seconds(4));
    show(std::nullopt);
    EXPECT_TRUE(coordinator.actions().empty());
}

TEST_F(LauncherMediaActionsTest, OutputDeviceIdentifiersReadOnlyWholeUnsigned32BitNumbers) {
    struct Case {
        std::string id;
        std::optional<std::uint32_t> device;
    };
    // 4294967295 is the largest 32-bit value and passes; one more is refused instead of wrapping
    // to 0. "7a" is refused as a whole, not read as 7, and an identifier with another prefix gives
    // nothing.
    const Case cases[] = {
        {"media:output-device:73", 73u},
        {"media:output-device:4294967295", 4294967295u},
        {"media:output-device:", std::nullopt},
        {"media:output-device:a", std::nullopt},
        {"media:output-device:7a", std::nullopt},
        {"media:output-device:-1", std::nullopt},
        {"media:output-device:4294967296", std::nullopt},
        {"media:play-pause", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherMediaActionID::outputDeviceID(c.id), c.device) << c.id;
    }
    EXPECT_EQ(LauncherMediaActionMapper::actionID({MediaPlaybackActionKind::OutputDevice{0}}), "media:output-device:0");
}

TEST_F(LauncherMediaActionsTest, OnlyTheNewestOpeningReports) {
    std::vector<std::string> statuses;
    auto& playback = coordinator.playbackCoordinator();
    const auto record = [&statuses](const std::string& status, bool opened) {
        statuses.push_back(status + (opened ? "" : " (failed)"));
    };
    // Both openings are pending at once. The first one succeeds but has been overtaken, so its
    // success is dropped and just the second outcome is recorded.
    playback.openPlayer(MediaPlaybackSource::spotify, record);
    playback.openPlayer(MediaPlaybackSource::spotify, record);
    ASSERT_EQ(application.openings.size(), 2u);
    application.openings[0](std::nullopt);
    application.openings[1]("Could not open Spotify: it is not installed.");
    EXPECT_EQ(statuses, (std::vector<std::string>{"Could not open Spotify: it is not installed. (failed)"}));

    // Stopping also cancels the interest in a pending opening: its completion still arrives, yet
    // the count stays at one.
    playback.openPlayer(MediaPlaybackSource::music, record);
    playback.stop();
    application.openings[2](std::nullopt);
    EXPECT_EQ(statuses.size(), 1u);

    // A running player is activated instead of opened, so the status is there before the call
    // returns and no fourth opening is queued.
    application.isRunning = true;
    playback.openPlayer(MediaPlaybackSource::music, record);
    EXPECT_EQ(statuses.back(), "Opened Music");
    EXPECT_EQ(application.openings.size(), 3u);
}

} // namespace
} // namespace kestrovane
