/*
 * Follows a media action from the selected row to the command the player receives and the events
 * the panel is told. The fixture supplies playback through `show`, which also empties the event
 * list, so a test sees what its own call caused. Some effects happen inside the call and others
 * wait for the manual main thread, which is why tests drain or advance it between assertions. The
 * remaining tests cover polling, the suggestion's conditions and the interaction record handed to
 * the interface.
 */
#include "MediaFixture.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace media_test;

struct LauncherMediaInteractionTest : testing::Test, MediaFixture {
    // The identifier is what perform goes by; the title matters for a device, whose name appears
    // in the status.
    LauncherAction action(std::string id, std::string title = {}) {
        return {.id = std::move(id), .title = std::move(title), .commandAction = CommandAction::Noop{}};
    }
    // Position 30 is the base for the seek numbers below, and the source is what puts "Music" in
    // the sent commands.
    MediaPlaybackSnapshot song(bool isPlaying) {
        auto snapshot = track("Song", isPlaying, 30, 200, clock.wallNow());
        snapshot.source = MediaPlaybackSource::music;
        return snapshot;
    }
};

TEST_F(LauncherMediaInteractionTest, MediaActionsSendTheirCommandAndStatus) {
    struct Case {
        const char* id;
        bool isPlaying;
        std::string sent;
        std::string status;
    };
    // Status texts name the state after the action: a playing song reports "Paused". Seeks are
    // sent as absolute positions, so from 30 seconds ten back is 20 and ten forward is 40.
    const Case cases[] = {
        {"media:play-pause", true, "playPause Music", "status: Paused Song"},
        {"media:play-pause", false, "playPause Music", "status: Playing Song"},
        {"media:previous", true, "previous Music", "status: Previous track"},
        {"media:next", true, "next Music", "status: Next track"},
        {"media:seek-backward", false, "seek 20.000000", "status: Rewound 10 seconds"},
        {"media:seek-forward", false, "seek 40.000000", "status: Forwarded 10 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.isPlaying ? " playing" : " paused"));
        show(song(c.isPlaying));
        player.sent.clear();
        EXPECT_TRUE(coordinator.perform(action(c.id), true, [] {}));
        // A seek also publishes its optimistic position at once.
        std::erase(events, "available");
        // Checked before time moves on: closing the actions and the status come within the call,
        // in this order, without waiting for the player.
        EXPECT_EQ(events, (std::vector<std::string>{"close actions", c.status}));
        // Commands are looked for after two seconds of manual time, when exactly one must have
        // gone out.
        main.advance(std::chrono::seconds(2));
        EXPECT_EQ(player.sent, (std::vector<std::string>{c.sent}));
    }
}

TEST_F(LauncherMediaInteractionTest, ActionsAreLeftAloneUnlessTheMediaRowIsSelectedWithPlayback) {
    show(song(true));
    // The flag says whether the media row is selected. If not, the call must leave no trace, so
    // the actions stay open as well.
    EXPECT_FALSE(coordinator.perform(action("media:play-pause"), false, [] {}));
    EXPECT_TRUE(events.empty());

    EXPECT_FALSE(coordinator.perform(action("clipboard:remove"), true, [] {}));
    for (const auto* id : {"media:output-device:", "media:output-device:x", "media:output-device:4294967296"}) {
        EXPECT_FALSE(coordinator.perform(action(id), true, [] {})) << id;
    }
    // One foreign action and three malformed device identifiers make four. Each was declined with
    // false, yet with the media row selected and playback present the actions are closed first.
    EXPECT_EQ(events, std::vector<std::string>(4, "close actions"));

    // Two empty readings 4 seconds apart outlast the grace of 3.5 seconds. Without playback even a
    // valid action is declined, and this time no event is sent.
    show(std::nullopt);
    main.advance(std::chrono::seconds(4));
    show(std::nullopt);
    EXPECT_FALSE(coordinator.perform(action("media:play-pause"), true, [] {}));
    EXPECT_TRUE(events.empty());
}

TEST_F(LauncherMediaInteractionTest, DeviceSwitchReportsItsOutcome) {
    show(song(true));
    // perform returns true in both rounds, because it tells that the action was taken, not that
    // the switch worked. The outcome follows as a status once the player answers through
    // releaseSwitch.
    for (const bool switched : {true, false}) {
        events.clear();
        EXPECT_TRUE(coordinator.perform(action("media:output-device:73", "Speakers"), true, [] {}));
        main.runUntilIdle();
        EXPECT_EQ(player.sent.back(), "device 73");
        player.releaseSwitch(switched);
        EXPECT_EQ(events.back(), switched ? "status: Output: Speakers" : "status: Could not switch output");
        // Lets a second of scheduled work pass before the next round clears the events.
        main.advance(std::chrono::seconds(1));
    }
}

TEST_F(LauncherMediaInteractionTest, OpeningDismissesFirstAndOpensInALaterTurn) {
    int dismissed = 0;
    // With no playback there is no player to open, so the launcher must not be dismissed either.
    coordinator.openPlayer([&] { ++dismissed; });
    main.runUntilIdle();
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(application.openings.empty());

    show(song(true));
    // Dismissal is done when the call returns, while the opening is still queued; draining the
    // main thread starts it.
    coordinator.openPlayer([&] { ++dismissed; });
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(application.openings.empty());
    main.runUntilIdle();
    ASSERT_EQ(application.openings.size(), 1u);
    application.openings[0](std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"status: Opened Music"}));

    // The palette's open row: dismissing only when it says so.
    auto open = action("default:media-open-player");
    // dismissesLauncher is not set here, so the callback stays unused and the opening is requested
    // within the call, without draining the main thread.
    EXPECT_TRUE(coordinator.perform(open, true, [&] { ++dismissed; }));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(application.openings.size(), 2u);
    // Same row, now dismissing: the count goes to 2 at once and the third opening waits for the
    // next turn, as with openPlayer.
    open.dismissesLauncher = true;
    EXPECT_TRUE(coordinator.perform(open, true, [&] { ++dismissed; }));
    EXPECT_EQ(dismissed, 2);
    main.runUntilIdle();
    EXPECT_EQ(application.openings.size(), 3u);
}

// A player that does not open is a failure to tell, not a status line for the footer
// of a panel that has already hidden.
TEST_F(LauncherMediaInteractionTest, APlayerThatDoesNotOpenIsToldAsAFailure) {
    show(song(true));
    events.clear();
    coordinator.openPlayer([] {});
    main.runUntilIdle();
    ASSERT_EQ(application.openings.size(), 1u);
    application.openings[0]("Could not open Music: no music player is installed.");
    // The whole list is compared, so a status line next to the failure would fail the test. "Open
    // Music" is the subject and the rest is the player's reason, passed on unchanged.
    EXPECT_EQ(events,
              (std::vector<std::string>{"failed: Open Music: Could not open Music: no music player is installed."}));
}

TEST_F(LauncherMediaInteractionTest, IdenticalPollsNotifyNoObserverButReportEachTime) {
    int playbackChanges = 0;
    auto connection = coordinator.changed.connect([&](LauncherMediaInteractionCoordinator::Field field) {
        playbackChanges += field == LauncherMediaInteractionCoordinator::Field::playback;
    });
    // Set directly, not through `show`, so that polling itself brings the song in and the first
    // event is not cleared.
    player.reading = song(true);
    coordinator.startPolling();
    main.runUntilIdle();
    main.advance(std::chrono::seconds(2));
    // Two polls read the same song. Observers hear of the first one alone, while the event goes
    // out for both, since it reports availability and not a change.
    EXPECT_EQ(playbackChanges, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"available", "available"}));
}

TEST_F(LauncherMediaInteractionTest, SuggestionNeedsPlaybackAndAnEmptyRoot) {
    struct Case {
        LauncherMediaSelectionContext context;
        bool available;
    };
    // The first row is the one that qualifies; each other row differs from it in a single flag, so
    // a failure points at one condition.
    const Case cases[] = {
        {{false, false, false, true}, true}, {{true, false, false, true}, false},   {{false, true, false, true}, false},
        {{false, false, true, true}, false}, {{false, false, false, false}, false},
    };
    // Even the qualifying context is refused while nothing has been shown. Paused playback, as set
    // next, is enough.
    EXPECT_FALSE(coordinator.isSuggestionAvailable(cases[0].context));
    show(song(false));
    for (const auto& c : cases) {
        EXPECT_EQ(coordinator.isSuggestionAvailable(c.context), c.available);
    }
}

TEST_F(LauncherMediaInteractionTest, RecordForwardsKeysStraightToTheModel) {
    const auto media = coordinator.interaction();
    int changes = 0;
    const auto connection = media.observe([&changes] { ++changes; });
    show(song(true));
    EXPECT_EQ(changes, 1);
    media.playPause();
    media.changeTrack(MediaPlaybackTrackChangeDirection::previous);
    // The argument is an offset: 30 plus 5 is sent as 35, as the clock has not moved since the
    // song was shown.
    media.seek(5);
    main.advance(std::chrono::seconds(2));
    EXPECT_EQ(player.sent, (std::vector<std::string>{"playPause Music", "previous Music", "seek 35.000000"}));
    EXPECT_EQ(media.playback(), coordinator.playback());
}

} // namespace
} // namespace kestrovane
