/*
 * Runs MediaKeyForwardingService on a simulated desktop. A key enters through the tap or the
 * now-playing claim, is checked against the time of earlier keys, and goes to the chosen player
 * once that player is ready, after launching it if need be. The fakes write what happens into one
 * Desktop value and the tests read it back. Time moves only by main.advance, so debounce, waiting
 * and settling are exact. A service must be started before a key is pressed, as the handlers exist
 * only while tap and claim do.
 */
#include "MediaFeature/MediaKeyForwardingService.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <set>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

using Key = MediaKeyForwardingKey;

// The state the fakes share with the tests: some fields set how the desktop behaves, the others
// record what the service did to it. It has to outlive the taps and claims, which hold references
// to it.
struct Desktop {
    bool tapStarts = true;
    int tapsStarted = 0;
    int tapsStopped = 0;
    // The handler the service gave the running tap; empty while no tap runs, so calling it then
    // would throw.
    MediaKeyTap::KeyHandler pressKey;
    // The handler for commands that arrive through the now-playing claim; empty once the claim is
    // released.
    MediaKeyTap::KeyHandler sendCommand;
    int claimsReleased = 0;
    std::set<std::string> readyApplications;
    bool launches = true;
    // Counts down on readiness checks made after a launch; the check that finds it at zero makes
    // the player ready. With 2, the first two checks answer no and the third answers yes.
    int checksUntilLaunched = 0;
    std::vector<std::string> launched;
    std::vector<std::string> commands; // "target verb"
    // Completions of commands not yet answered, oldest first. A command stays in flight until
    // answerCommand takes its completion from here.
    std::deque<MediaPlayerCommandClient::Completion> pendingCommands;
    std::vector<std::string> fallbackKeys;
};

class FakeTap final : public MediaKeyTap {
public:
    explicit FakeTap(Desktop& desktop) : desktop_(desktop) {}
    bool start(KeyHandler onKey) override {
        // A tap that fails to start neither counts nor keeps the handler, so pressKey stays as it
        // was.
        if (!desktop_.tapStarts) {
            return false;
        }
        ++desktop_.tapsStarted;
        desktop_.pressKey = std::move(onKey);
        return true;
    }
    void stop() override {
        ++desktop_.tapsStopped;
        desktop_.pressKey = nullptr;
    }

private:
    Desktop& desktop_;
};

class FakeClaim final : public MediaKeyForwardingNowPlayingClaim {
public:
    explicit FakeClaim(Desktop& desktop) : desktop_(desktop) {}
    void release() override {
        ++desktop_.claimsReleased;
        // Dropping the handler lets a test see from sendCommand alone whether a claim is held.
        desktop_.sendCommand = nullptr;
    }

private:
    Desktop& desktop_;
};

// The service is the last member because its callbacks use the ones above it: members are built in
// order and destroyed in reverse, so these outlive it. It is built here but not started, which
// lets a test change stored or desktop first.
class ServiceTest : public ::testing::Test {
protected:
    FakeClock clock;
    ManualExecutor main{clock};
    Desktop desktop;
    MediaKeyForwardingPreferences stored{.isEnabled = true};
    MediaKeyForwardingService service{{
        .main = main,
        .clock = clock,
        .preferences = {[this] { return stored; }, [this](const auto& preferences) { stored = preferences; }},
        .commands = {.execute =
                         [this](const std::string& target, const std::string& verb,
                                MediaPlayerCommandClient::Completion completion) {
                             // Records the command but does not answer it; the completion waits
                             // until the test decides how the command went.
                             desktop.commands.push_back(target + " " + verb);
                             desktop.pendingCommands.push_back(std::move(completion));
                         }},
        .targets =
            {
                .isReady =
                    [this](const std::string& id, MediaKeyTargetClient::Answer answer) {
                        // The countdown comes second in the condition, so checks made before any
                        // launch do not use it up.
                        if (!desktop.launched.empty() && desktop.checksUntilLaunched-- == 0) {
                            desktop.readyApplications.insert(id);
                        }
                        // The answer is fixed when the question is asked but delivered in a later
                        // turn of main, so the service has to cope with a stop in between.
                        main.post([answer, ready = desktop.readyApplications.contains(id)] { answer(ready); });
                    },
                .launch =
                    [this](const std::string& id, MediaKeyTargetClient::Answer answer) {
                        desktop.launched.push_back(id);
                        main.post([answer, launches = desktop.launches] { answer(launches); });
                    },
                .postFallbackKey =
                    [this](const std::string& id, Key key) {
                        desktop.fallbackKeys.push_back(id + " " + std::to_string(static_cast<int>(key)));
                    },
            },
        .makeTap = [this] { return std::make_unique<FakeTap>(desktop); },
        .makeClaim =
            [this](MediaKeyTap::KeyHandler onCommand) {
                // The handler is kept here because FakeClaim only learns of the release.
                desktop.sendCommand = std::move(onCommand);
                return std::make_unique<FakeClaim>(desktop);
            },
    }};

    // Both built-in players run by default, so a key leads straight to a command; tests about
    // launching clear the set.
    void SetUp() override { desktop.readyApplications = {"com.apple.Music", "com.spotify.client"}; }

    // Answers the oldest player command, failing it when `error` is given.
    void answerCommand(std::optional<MediaPlayerCommandError> error = std::nullopt) {
        // Taken out of the queue before it is called, so a command sent from within the completion
        // cannot disturb the one being answered.
        auto completion = std::move(desktop.pendingCommands.front());
        desktop.pendingCommands.pop_front();
        completion(std::move(error));
        main.runUntilIdle();
    }
    // Needs a running tap. Draining main delivers the readiness answer, so with a ready player the
    // command is recorded by the time this returns.
    void press(Key key) {
        desktop.pressKey(key);
        main.runUntilIdle();
    }
};

const auto refused = MediaPlayerCommandError::executionFailed("org.mpris.MediaPlayer2.Error", "no");

} // namespace

TEST_F(ServiceTest, DisabledForwardingTakesNoKeysAndPublishesNoPlayer) {
    // Changed after the service was built, and still obeyed: the preferences are read at start.
    stored.isEnabled = false;
    service.start();
    EXPECT_EQ(desktop.tapsStarted, 0);
    EXPECT_FALSE(desktop.sendCommand);
}

TEST_F(ServiceTest, WithoutASelectionTheFirstBuiltInPlayerGetsTheKeys) {
    service.start();
    ASSERT_EQ(desktop.tapsStarted, 1);
    ASSERT_TRUE(desktop.sendCommand);
    press(Key::playPause);
    EXPECT_EQ(desktop.commands, std::vector<std::string>{"com.apple.Music playpause"});
}

TEST_F(ServiceTest, TheSameKeyTwiceWithinTheDebounceIsOnePress) {
    struct Case {
        const char* name;
        Key second;
        std::chrono::milliseconds gap;
        std::size_t commands;
    };
    // The same key is dropped after 200 ms and counts after 400 ms, so the debounce ends somewhere
    // between. A different key after 200 ms counts, as the debounce applies per key.
    for (const auto& testCase : std::vector<Case>{{"next twice quickly", Key::next, 200ms, 1},
                                                  {"next then previous", Key::previous, 200ms, 2},
                                                  {"next twice, apart", Key::next, 400ms, 2}}) {
        service.start();
        desktop.commands.clear();
        press(Key::next);
        main.advance(testCase.gap);
        press(testCase.second);
        EXPECT_EQ(desktop.commands.size(), testCase.commands) << testCase.name;
        service.stop();
        // The clock runs on across the cases; without this second the next case's first key could
        // fall into the debounce of this one's last.
        main.advance(1s);
    }
}

TEST_F(ServiceTest, PlayerCommandsCountOnlyRightAfterATakenKey) {
    struct Case {
        const char* name;
        std::chrono::milliseconds gap;
        std::size_t commands;
    };
    // The command repeats the key just taken. After 0.2 s it is held to be the same press, leaving
    // one command; after 0.4 s it counts as a second.
    for (const auto& testCase : std::vector<Case>{{"0.4 s after", 400ms, 2}, {"0.2 s after", 200ms, 1}}) {
        service.start();
        desktop.commands.clear();
        press(Key::next);
        main.advance(testCase.gap);
        desktop.sendCommand(Key::next);
        main.runUntilIdle();
        EXPECT_EQ(desktop.commands.size(), testCase.commands) << testCase.name;
        service.stop();
        main.advance(1s);
    }
    service.start();
    desktop.commands.clear();
    press(Key::next);
    // Uses a different key, so the debounce cannot be what drops it: 0.6 s is simply too long
    // after the last taken key for a player command to count.
    main.advance(600ms);
    desktop.sendCommand(Key::previous);
    main.runUntilIdle();
    EXPECT_EQ(desktop.commands.size(), 1U) << "0.6 s after any key";
}

TEST_F(ServiceTest, ASelectionThatMatchesNoApplicationRemovesTheTapAndTheClaim) {
    service.start();
    auto preferences = stored;
    // The identifier is in neither the built-in list nor the custom one. The service does not fall
    // back to the first built-in player here; that happens only when nothing is selected.
    preferences.selectedApplicationBundleIdentifier = "org.example.Gone";
    service.apply(preferences);
    EXPECT_EQ(desktop.tapsStopped, 1);
    EXPECT_EQ(desktop.claimsReleased, 1);
}

TEST_F(ServiceTest, UnsafeIdentifiersAndUnknownVerbsAreNeverSent) {
    struct Case {
        const char* name;
        MediaKeyForwardingApplication application;
    };
    const std::vector<Case> cases = {
        {"space in the id", {.displayName = "Mine", .bundleIdentifier = "my player"}},
        {"quote in the id", {.displayName = "Mine", .bundleIdentifier = "my\"player"}},
        {"verb outside the players' commands",
         {.displayName = "Mine", .bundleIdentifier = "org.example.Player", .playPauseCommand = "shuffle"}},
    };
    service.start();
    for (const auto& testCase : cases) {
        // Marks the player as ready, so a missing command can only come from the check of
        // identifier and verb, not from a player that is not running.
        desktop.readyApplications.insert(testCase.application.bundleIdentifier);
        service.apply({.isEnabled = true,
                       .selectedApplicationBundleIdentifier = testCase.application.bundleIdentifier,
                       .customApplications = {testCase.application}});
        // The tap is still there for such an application, or this press would throw; the key is
        // taken and then goes nowhere.
        press(Key::playPause);
        main.advance(1s);
        EXPECT_TRUE(desktop.commands.empty()) << testCase.name;
    }
    // A rejected target gets no fallback key either, unlike a command the player refused.
    EXPECT_TRUE(desktop.fallbackKeys.empty());
}

TEST_F(ServiceTest, DesktopFileAndSnapIdentifiersAreSent) {
    service.start();
    // Between them these hold underscores, digits, dots, capitals and a hyphen, all of which the
    // identifier check has to let through.
    for (const std::string identifier : {"spotify_spotify", "org.gnome.Rhythmbox3", "io.github.my-player.desktop"}) {
        desktop.readyApplications.insert(identifier);
        service.apply({.isEnabled = true,
                       .selectedApplicationBundleIdentifier = identifier,
                       .customApplications = {{.displayName = "Mine", .bundleIdentifier = identifier}}});
        desktop.commands.clear();
        press(Key::playPause);
        // Also spaces the presses, since each pass presses the same key.
        main.advance(1s);
        EXPECT_EQ(desktop.commands, std::vector<std::string>{identifier + " playpause"}) << identifier;
    }
}

TEST_F(ServiceTest, ARefusedCommandPostsTheFallbackKeyOnlyInItsOwnGeneration) {
    service.start();
    press(Key::next);
    answerCommand(refused);
    // The recorder writes the key as its integer, so this is the number of the pressed Key::next,
    // sent to the player that refused the command.
    EXPECT_EQ(desktop.fallbackKeys, std::vector<std::string>{"com.apple.Music 17"});

    main.advance(1s);
    press(Key::previous);
    // The command for previous is still unanswered here. Its refusal arrives when the service is
    // running again, so a check for running alone would let the fallback key through; the answer
    // has to be matched to the start it belongs to.
    service.stop();
    service.start();
    answerCommand(refused);
    EXPECT_EQ(desktop.fallbackKeys.size(), 1U) << "the stopped generation posts nothing";
}

TEST_F(ServiceTest, APlayerThatIsNotRunningIsStartedAndWaitedFor) {
    desktop.readyApplications.clear();
    // The third check after the launch finds the player ready.
    desktop.checksUntilLaunched = 2;
    service.start();
    press(Key::playPause);
    EXPECT_EQ(desktop.launched, std::vector<std::string>{"com.apple.Music"});
    // Three waits of 250 ms cover the checks up to that point. The command is held back a little
    // longer and has gone out by 1.5 s after the press.
    main.advance(3 * 250ms);
    EXPECT_TRUE(desktop.commands.empty()) << "it settles first";
    main.advance(750ms);
    EXPECT_EQ(desktop.commands, std::vector<std::string>{"com.apple.Music playpause"});
}

TEST_F(ServiceTest, StoppingWhileAPlayerStartsSendsNothing) {
    desktop.readyApplications.clear();
    // High enough that the player does not become ready during this test, so the stop falls in the
    // middle of the waiting.
    desktop.checksUntilLaunched = 100;
    service.start();
    press(Key::playPause);
    main.advance(500ms);
    service.stop();
    // Long enough for a check or a settling pause left over from before the stop to show itself.
    main.advance(10s);
    EXPECT_TRUE(desktop.commands.empty());
    EXPECT_TRUE(desktop.fallbackKeys.empty());

    // The second part starts afresh with a launch that fails. The list launched still holds the
    // first attempt, so checks go on counting down, but from far above zero.
    desktop.launches = false;
    service.start();
    main.advance(1s);
    press(Key::playPause);
    main.advance(10s);
    EXPECT_TRUE(desktop.commands.empty()) << "a player that cannot start gets nothing";
}

TEST_F(ServiceTest, TheRuntimeClientReappliesAndAnswersAvailable) {
    // Tap and claim are independent: a tap that cannot start does not stop the service from
    // publishing its claim.
    desktop.tapStarts = false;
    service.start();
    EXPECT_EQ(desktop.tapsStarted, 0);
    EXPECT_TRUE(desktop.sendCommand) << "the claim stays without the tap";
    int settingsOpened = 0;
    const auto runtime = MediaKeyForwardingService::runtimeClient(service.reference(), [&] { ++settingsOpened; });
    // Answers available even though the tap has just failed to start.
    EXPECT_EQ(runtime.accessibilityStatus(), MediaKeyForwardingAccessibilityStatus::available);
    desktop.tapStarts = true;
    // Asking for permission also applies the preferences again, which is what starts the tap on
    // this second try.
    EXPECT_EQ(runtime.requestAccessibilityPermission(), MediaKeyForwardingAccessibilityStatus::available);
    EXPECT_EQ(desktop.tapsStarted, 1);
    // Takes effect on the running service only; stored, which the save callback would have
    // changed, keeps its value.
    runtime.apply({.isEnabled = false});
    EXPECT_EQ(desktop.tapsStopped, 1);
    EXPECT_EQ(stored.isEnabled, true) << "apply does not save";
    runtime.openAccessibilitySettings();
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(ServiceTest, AKeyThatFindsNoPlayerSaysSoOnceUntilAPlayerAnswers) {
    std::vector<std::string> told;
    // A second service, as the fixture's has no tellNoPlayer; the fixture's own stays unstarted.
    // Here a launch always fails and a command's completion is dropped. It is declared after told,
    // which its callback refers to.
    MediaKeyForwardingService forwarding{{
        .main = main,
        .clock = clock,
        .preferences = {[this] { return stored; }, [this](const auto& preferences) { stored = preferences; }},
        .commands = {.execute =
                         [this](const std::string& target, const std::string& verb,
                                MediaPlayerCommandClient::Completion) {
                             desktop.commands.push_back(target + " " + verb);
                         }},
        .targets = {.isReady =
                        [this](const std::string& id, MediaKeyTargetClient::Answer answer) {
                            main.post([answer, ready = desktop.readyApplications.contains(id)] { answer(ready); });
                        },
                    .launch = [this](const std::string&,
                                     MediaKeyTargetClient::Answer answer) { main.post([answer] { answer(false); }); },
                    .postFallbackKey = [](const std::string&, Key) {}},
        .makeTap = [this] { return std::make_unique<FakeTap>(desktop); },
        .makeClaim = [this](MediaKeyTap::KeyHandler) { return std::make_unique<FakeClaim>(desktop); },
        .tellNoPlayer = [&told](const MediaKeyForwardingApplication& target) { told.push_back(target.displayName); },
    }};
    desktop.readyApplications.clear();
    forwarding.start();

    press(Key::playPause);
    main.advance(1s);
    // A different key, also without a player: the message is held back for the whole spell without
    // one, not per key.
    press(Key::next);
    EXPECT_EQ(told, std::vector<std::string>{"Music"}) << "told once";
    EXPECT_TRUE(desktop.commands.empty());

    desktop.readyApplications = {"com.apple.Music"};
    main.advance(1s);
    // The player is ready and gets the command, which ends the spell. That does not hang on the
    // command's completion, as this service's execute does not call it.
    press(Key::playPause);
    desktop.readyApplications.clear();
    main.advance(1s);
    press(Key::playPause);
    EXPECT_EQ(told, (std::vector<std::string>{"Music", "Music"})) << "told again once a player had answered";
}
