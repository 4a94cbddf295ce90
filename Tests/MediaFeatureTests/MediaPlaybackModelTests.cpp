/*
 * Exercises MediaPlaybackModel with a fake player whose readings, commands and device switches can
 * be held back and answered later. Readings from the player become published states, while
 * controls, seeks and device switches go through a queue that runs on main, one command at a time.
 * The tests let answers arrive late or out of step and check what is sent, what is published and
 * what is dropped. Most begin with show, since without a known playback the model accepts only
 * device switches.
 */
#include "MediaFeature/MediaPlaybackModel.hpp"

#include "MediaTestSupport.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kestrovane {
namespace {

using namespace media_test;
using Direction = MediaPlaybackTrackChangeDirection;

// Clock, main and player stand before model because makeModel uses them while the members are
// being initialised.
struct MediaPlaybackModelTest : testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    FakePlayer player;
    std::unique_ptr<MediaPlaybackModel> model = makeModel();
    std::vector<MediaPlaybackState> published;

    // The limit of 16 and the poll interval of 2 s are what the tests below count with.
    std::unique_ptr<MediaPlaybackModel> makeModel() {
        auto made = std::make_unique<MediaPlaybackModel>(MediaPlaybackModel::Dependencies{
            .client = player.client(),
            .main = main,
            .clock = clock,
            .configuration = MediaPlaybackConfiguration::make(3.5, 16),
            .pollInterval = 2s,
        });
        made->setOnStateChange([this](const MediaPlaybackState& state) { published.push_back(state); });
        return made;
    }

    // The player shows `reading` and the model has read it.
    void show(const MediaPlaybackSnapshot& reading) {
        // Clears the record afterwards, so that a test counts only the states and readings it
        // causes itself.
        player.reading = reading;
        model->refresh();
        main.runUntilIdle();
        published.clear();
        player.readingCount = 0;
    }

    // Lets every command run to its end, waits included.
    void settle() {
        // 200 steps of 50 ms, ten seconds in all.
        for (int step = 0; step < 200; ++step) {
            main.advance(50ms);
        }
    }
};

// No reading has been shown, so there is no playback to control or to seek in; a device switch
// does not depend on one.
TEST_F(MediaPlaybackModelTest, WithoutPlaybackOnlyADeviceSwitchIsQueued) {
    model->perform(MediaPlaybackControl::playPause);
    model->seek(-10);
    model->seekTo(30);
    model->selectOutputDevice(7, [](bool) {});
    settle();
    EXPECT_EQ(player.sent, (std::vector<std::string>{"device 7"}));
    EXPECT_TRUE(published.empty());
}

TEST_F(MediaPlaybackModelTest, ControlsBeyondTheLimitWhileOneRunsAreLost) {
    show(track("Song", true, 10, 200, clock.wallNow()));
    player.holdsCommands = true;
    model->perform(MediaPlaybackControl::next);
    main.runUntilIdle();
    // The command now held by the player has left the queue. Of the 17 calls that follow, 16 fill
    // the queue and the last is lost, which gives 1 + 16 sent.
    ASSERT_EQ(player.heldCommands.size(), 1u);
    for (int call = 0; call < 17; ++call) {
        model->perform(MediaPlaybackControl::playPause);
    }
    player.holdsCommands = false;
    player.releaseCommand();
    settle();
    EXPECT_EQ(player.sent.size(), 1u + 16u);
}

TEST_F(MediaPlaybackModelTest, SeeksInARowPublishEachButSendTheLast) {
    show(track("Song", false, 10, 200, clock.wallNow()));
    // Main gets no turn between the seeks, so all three are published from within seekTo, before
    // the first could be sent. The waiting target is replaced each time and only 40 goes out.
    for (const double target : {20.0, 30.0, 40.0}) {
        model->seekTo(target);
    }
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0].playback->position, 20);
    EXPECT_EQ(published[2].playback->position, 40);
    settle();
    EXPECT_EQ(player.sent, (std::vector<std::string>{"seek 40.000000"}));
}

TEST_F(MediaPlaybackModelTest, SeekTargetsAreClampedToTheTrack) {
    struct Case {
        double target;
        double shown;
    };
    // The track is paused, so the position does not move by itself. 300 is cut to the length of
    // 240 and -5 is raised to 0.
    for (const auto& c : {Case{300, 240}, Case{-5, 0}, Case{120, 120}}) {
        SCOPED_TRACE(c.target);
        show(track("Song", false, 100, 240, clock.wallNow()));
        model->seekTo(c.target);
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(published[0].playback->position, c.shown);
        // The shown position is stamped with the present time, as later positions are worked out
        // from that moment.
        EXPECT_EQ(published[0].playback->capturedAt, clock.wallNow());
        // Lets the seek go out before the next case shows its own reading.
        settle();
    }
}

TEST_F(MediaPlaybackModelTest, NonFiniteSeekTargetsAreDropped) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // With no usable position a relative seek has no usable target either, as NaN + 10 is NaN.
    // Infinity is dropped as well, not cut to the track's length.
    show(track("Song", true, nan, 200, clock.wallNow()));
    model->seek(10);
    model->seekTo(std::numeric_limits<double>::infinity());
    settle();
    EXPECT_TRUE(published.empty());
    EXPECT_TRUE(player.sent.empty());
}

TEST_F(MediaPlaybackModelTest, RelativeSeekStartsFromTheExtrapolatedPosition) {
    show(track("Song", true, 30, 200, clock.wallNow()));
    // No new reading arrives in these four seconds, so the model must add them itself: 30 + 4 - 10
    // = 24.
    main.advance(4s);
    model->seek(-10);
    settle();
    EXPECT_EQ(player.sent, (std::vector<std::string>{"seek 24.000000"}));
}

TEST_F(MediaPlaybackModelTest, OnlyTheNewestDeviceSwitchCompletes) {
    std::vector<std::pair<int, bool>> completions;
    model->selectOutputDevice(1, [&](bool ok) { completions.emplace_back(1, ok); });
    main.runUntilIdle();
    // The first switch is already with the player and cannot be taken back. Its success is still
    // not reported, because a newer request has replaced it.
    model->selectOutputDevice(2, [&](bool ok) { completions.emplace_back(2, ok); });
    player.releaseSwitch(true);
    main.runUntilIdle();
    player.releaseSwitch(true);
    settle();
    EXPECT_EQ(player.sent, (std::vector<std::string>{"device 1", "device 2"}));
    EXPECT_EQ(completions, (std::vector<std::pair<int, bool>>{{2, true}}));

    // Two requests before the runner takes the first: only the second is sent.
    player.sent.clear();
    model->selectOutputDevice(3, [](bool) {});
    model->selectOutputDevice(4, [](bool) {});
    main.runUntilIdle();
    // Only one switch is waiting for an answer here, as the request for device 3 was replaced
    // before it was sent.
    player.releaseSwitch(false);
    settle();
    EXPECT_EQ(player.sent, (std::vector<std::string>{"device 4"}));
}

TEST_F(MediaPlaybackModelTest, StopDropsQueuedCommandsAndTheRunningOnesFollowUp) {
    show(track("Song", true, 10, 200, clock.wallNow()));
    player.holdsCommands = true;
    bool completed = false;
    model->perform(MediaPlaybackControl::next);
    main.runUntilIdle();
    model->perform(MediaPlaybackControl::previous);
    model->selectOutputDevice(5, [&](bool) { completed = true; });
    // The next command has already reached the player; previous and the device switch are still
    // queued and go with the stop, the completion uncalled.
    model->stop();
    player.releaseCommand();
    settle();
    EXPECT_EQ(player.sent, (std::vector<std::string>{"next Spotify"}));
    // A finished command is normally followed by a reading, as the last lines show; the stop
    // cancels that too.
    EXPECT_EQ(player.readingCount, 0);
    EXPECT_FALSE(completed);

    player.holdsCommands = false;
    // Stopping is not final: the model takes and runs commands afterwards.
    model->perform(MediaPlaybackControl::playPause);
    settle();
    EXPECT_EQ(player.sent.back(), "playPause Spotify");
    EXPECT_EQ(player.readingCount, 1);
}

TEST_F(MediaPlaybackModelTest, RestartedPollingDropsTheEarlierLoopsReading) {
    player.reading = track("Song", true, 10, 200, clock.wallNow());
    player.holdsReadings = true;
    model->startPolling();
    main.runUntilIdle();
    // Starts a second loop while the first one's reading is still open, so two are held. Released
    // in turn, the first publishes nothing and the second does.
    model->startPolling();
    main.runUntilIdle();
    ASSERT_EQ(player.heldReadings.size(), 2u);
    player.releaseReading();
    EXPECT_TRUE(published.empty());
    player.releaseReading();
    EXPECT_EQ(published.size(), 1u);

    main.advance(2s);
    // A single reading after one interval means that only one loop is still running.
    EXPECT_EQ(player.heldReadings.size(), 1u);
}

TEST_F(MediaPlaybackModelTest, EveryPollPublishesUntilStopped) {
    player.reading = track("Song", false, 10, 200, clock.wallNow());
    model->startPolling();
    main.runUntilIdle();
    main.advance(2s);
    main.advance(2s);
    // Polls at 0, 2 and 4 s. The paused track gives the same state each time and it is still
    // published, without a comparison to the last one.
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0], published[2]);
    model->stop();
    main.advance(10s);
    EXPECT_EQ(player.readingCount, 3);
    // The stop keeps the last state; it does not clear it.
    EXPECT_EQ(model->state(), published.back());
}

TEST_F(MediaPlaybackModelTest, ReadingAfterACommandCarriesTheRequestedDirectionOnce) {
    show(track("A", true, 10, 200, clock.wallNow()));
    // The player moves on to another track, so the reading that follows the command sees a change
    // and is given the direction asked for.
    player.reading = track("B", true, 0, 200, clock.wallNow());
    model->perform(MediaPlaybackControl::next);
    settle();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].trackChangeDirection, Direction::next);
    // The direction was used up by that reading, so this one, published without a turn of main,
    // carries none.
    model->refresh();
    EXPECT_EQ(published.back().trackChangeDirection, std::nullopt);
}

TEST_F(MediaPlaybackModelTest, DestroyedModelIgnoresLateAnswers) {
    player.holdsReadings = true;
    model->startPolling();
    main.runUntilIdle();
    // Destroyed while a reading is open. Neither its late answer nor a poll that would be due in
    // the next ten seconds may reach the model.
    model.reset();
    player.releaseReading();
    main.advance(10s);
    EXPECT_TRUE(published.empty());
}

} // namespace
} // namespace kestrovane
