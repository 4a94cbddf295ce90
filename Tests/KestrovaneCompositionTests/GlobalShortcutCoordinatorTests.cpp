/*
 * Drives a GlobalShortcutCoordinator through fake hot-key clients, a fake hot corner, a fake
 * settings observer and a hand-advanced clock, and checks the status texts, registrations and
 * reports that come out. The fixture's fields are both the settings the coordinator reads and the
 * record of what it did. A typical test prepares the fakes, runs SetUp again if it changed their
 * routes, starts the coordinator, then changes a setting and calls changeDefaults. Retries run
 * when a test advances the executor, so no test waits in real time.
 */
#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"
#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

using Key = std::pair<std::uint32_t, std::uint32_t>;

// The display's grabs as the fakes share them: a release lets go of the key whoever
// else took it, so a test can lose a key under a registration that still counts it.
using DisplayGrabs = std::set<Key>;

// Plays one hot key's registration client: it answers each request with `nextStatus`, where zero
// grants the key, and keeps the last handler, so a test presses the key by calling `handler`.
struct FakeHotKey {
    std::int32_t nextStatus = 0;
    // Empty means the client offers no route function, and the status texts then name no route, as
    // in plain "Ctrl+Space is active".
    std::optional<HotKeyRoute> route;
    std::optional<Key> registered;
    std::function<void()> handler;
    int registerCalls = 0;
    int unregisterCalls = 0;
    DisplayGrabs* grabs = nullptr; // set: the client answers `isHeld` from it

    // The key and the handler are recorded even when the status is a refusal, so `registered`
    // alone does not prove that the key was granted. `grabs` is stricter and gains the key only on
    // zero.
    std::int32_t take(Key key, std::function<void()> pressed) {
        ++registerCalls;
        handler = std::move(pressed);
        registered = key;
        if (grabs != nullptr && nextStatus == 0) {
            grabs->insert(key);
        }
        return nextStatus;
    }

    // Whether the client gets a route and an `isHeld` function is settled here, from the fields as
    // they are at the call. A test that sets `route` or `grabs` later must run SetUp again to
    // build new clients; `nextStatus` is read at each request and needs no rebuild.
    HotKeyRegistrationClient client() {
        return {[this](std::function<void()> pressed) {
                    return take({49, KeyboardShortcutDescriptor::commandModifier}, std::move(pressed));
                },
                [this](std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t, std::function<void()> pressed) {
                    return take({keyCode, modifiers}, std::move(pressed));
                },
                [this] {
                    // The key must be erased before `registered` is reset, as that is the only
                    // record of which key to let go. The call is counted even if nothing was
                    // registered.
                    if (grabs != nullptr && registered) {
                        grabs->erase(*registered);
                    }
                    registered.reset();
                    ++unregisterCalls;
                },
                route ? std::function<HotKeyRoute()>([this] { return *route; }) : nullptr,
                grabs != nullptr ? std::function<bool()>([this] { return registered && grabs->contains(*registered); })
                                 : nullptr};
    }
};

struct ShortcutFixture : ::testing::Test {
    FakeHotKey launcher, clipboard, confetti, callMute;
    ApplicationShortcutStatus status;
    std::optional<KeyboardShortcutDescriptor> clipboardShortcut = KeyboardShortcutDescriptor{
        9, KeyboardShortcutDescriptor::commandModifier | KeyboardShortcutDescriptor::shiftModifier};
    std::optional<KeyboardShortcutDescriptor> confettiShortcut;
    // Shown as Super+M: the control modifier appears as Super in the texts, while the command
    // modifier appears as Ctrl.
    std::optional<KeyboardShortcutDescriptor> callMuteShortcut =
        KeyboardShortcutDescriptor{46, KeyboardShortcutDescriptor::controlModifier};
    HotCornerConfiguration corner{true, HotCornerPosition::topLeft, HotCornerActivationTarget::home()};
    bool onboardingComplete = true;
    std::vector<std::string> events;
    std::function<void()> cornerTrigger;
    int cornerConfigurations = 0;
    std::map<DefaultsObservationClient::Token, std::function<void()>> observers;
    DefaultsObservationClient::Token nextToken = 1;
    std::vector<UnavailableHotKey> unavailable;
    std::vector<UnavailableHotKey> takenAfterAll;
    FakeClock clock;
    ManualExecutor main{clock};
    std::shared_ptr<GlobalShortcutCoordinator> coordinator;

    void SetUp() override {
        // The values up to the clipboard shortcut text are given by position. Several neighbours
        // are callbacks of the same shape, so a swapped pair would compile and send a text or an
        // event to the wrong feature.
        GlobalShortcutCoordinator::Environment environment{
            launcher.client(),
            clipboard.client(),
            confetti.client(),
            callMute.client(),
            {[this](bool enabled, HotCornerPosition, std::function<void()> trigger) {
                 ++cornerConfigurations;
                 cornerTrigger = enabled ? std::move(trigger) : nullptr;
             },
             [this] { events.push_back("corner stopped"); }},
            {[this](std::function<void()> handler) {
                 observers.emplace(nextToken, std::move(handler));
                 return nextToken++;
             },
             [this](DefaultsObservationClient::Token token) { observers.erase(token); }},
            [this] { return clipboardShortcut; },
            [this] { return confettiShortcut; },
            [this] { return callMuteShortcut; },
            [this] { return corner; },
            [this] { return onboardingComplete; },
            [this](const std::string& text) { status.setLauncher(text); },
            [this](const std::string& text) { status.setClipboard(text); },
            [this](const std::string& text) { status.setConfetti(text); },
            [this](const std::string& text) { status.setCallMute(text); },
            [this] { events.push_back("launcher home"); },
            [this](const HotCornerActivationTarget& target) {
                events.push_back(target == HotCornerActivationTarget::home() ? "corner home" : "corner other");
            },
            [this] { events.push_back("clipboard"); },
            [this] { events.push_back("confetti"); },
            [this] { events.push_back("call mute"); },
            [this](const std::string& text) { status.setClipboardShortcut(text); }};
        environment.reportUnavailable = [this](const UnavailableHotKey& hotKey) { unavailable.push_back(hotKey); };
        environment.reportTaken = [this](const UnavailableHotKey& hotKey) { takenAfterAll.push_back(hotKey); };
        environment.updateLauncherShortcut = [this](const std::string& text) { status.setLauncherShortcut(text); };
        // Running SetUp a second time in one test builds a fresh coordinator over the same fakes.
        // Counters, reports and status texts are not reset, which is why some tests clear them by
        // hand.
        coordinator = std::make_shared<GlobalShortcutCoordinator>(main, std::move(environment));
    }

    void changeDefaults() {
        // A handler may add or remove observers while it runs, which could invalidate the
        // iterator, so the loop walks a copy.
        const auto current = observers;
        for (const auto& [token, handler] : current) {
            handler();
        }
    }
};

} // namespace

TEST_F(ShortcutFixture, StartRegistersEveryHotKeyAndPublishesLinuxKeyNames) {
    EXPECT_EQ(status.launcher(), "Registering Ctrl+Space...");
    coordinator->start();
    EXPECT_EQ(status.launcher(), "Ctrl+Space is active");
    EXPECT_EQ(status.clipboard(), "Ctrl+Shift+V is active");
    EXPECT_EQ(status.clipboardShortcut(), "Ctrl+Shift+V");
    EXPECT_EQ(status.confetti(), "Off");
    EXPECT_EQ(status.callMute(), "Super+M is active");
    EXPECT_EQ(confetti.unregisterCalls, 1);
    EXPECT_EQ(observers.size(), 4u);
    EXPECT_TRUE(cornerTrigger);
}

TEST_F(ShortcutFixture, RefusedLauncherKeyLeavesTheOthersRegistered) {
    launcher.nextStatus = -9878;
    coordinator->start();
    EXPECT_EQ(status.launcher(), "Another program holds Ctrl+Space.");
    EXPECT_FALSE(coordinator->registerLauncherHotKey());
    EXPECT_TRUE(clipboard.registered);
    EXPECT_TRUE(callMute.registered);

    clipboard.nextStatus = -1;
    changeDefaults();
    EXPECT_EQ(status.clipboard(), "Ctrl+Shift+V is unavailable");
}

// Each settings change registers the feature keys again: a key another program holds
// is told once, and again only once it was taken, turned off or changed.
TEST_F(ShortcutFixture, AKeyAnotherProgramHoldsIsReportedOnceUntilTakenOrChanged) {
    using Purpose = UnavailableHotKey::Purpose;
    launcher.nextStatus = -9878;
    clipboard.nextStatus = -9878;
    const auto firstClipboard = *clipboardShortcut;
    // The clipboard key is refused at start and at the settings change, and the launcher key at
    // start and by the direct call, yet each gives one report.
    coordinator->start();
    changeDefaults();
    EXPECT_FALSE(coordinator->registerLauncherHotKey());
    EXPECT_EQ(unavailable,
              (std::vector<UnavailableHotKey>{{Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut},
                                              {Purpose::clipboardHistory, firstClipboard}}));

    // Third report: a different key counts as new, though the feature is the same and the status
    // is still a refusal.
    clipboardShortcut = KeyboardShortcutDescriptor::clipboardHistoryShortcut;
    changeDefaults();
    // Fourth report: the key is granted once, which forgets the earlier report, so the refusal
    // that follows is told again.
    clipboard.nextStatus = 0;
    changeDefaults();
    clipboard.nextStatus = -9878;
    changeDefaults();
    // Fifth report: turning the feature off and on again also forgets it, with the very same key.
    clipboardShortcut.reset();
    changeDefaults();
    clipboardShortcut = KeyboardShortcutDescriptor::clipboardHistoryShortcut;
    changeDefaults();
    EXPECT_EQ(unavailable, (std::vector<UnavailableHotKey>{
                               {Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut},
                               {Purpose::clipboardHistory, firstClipboard},
                               {Purpose::clipboardHistory, KeyboardShortcutDescriptor::clipboardHistoryShortcut},
                               {Purpose::clipboardHistory, KeyboardShortcutDescriptor::clipboardHistoryShortcut},
                               {Purpose::clipboardHistory, KeyboardShortcutDescriptor::clipboardHistoryShortcut},
                           }));
}

// Where no program can hold the key (no route on Wayland) or the desktop runs the
// launcher itself, the status text says what to do; nobody is told of a holder.
TEST_F(ShortcutFixture, OnlyAKeyAnotherProgramMayHoldIsReported) {
    struct Case {
        HotKeyRoute route;
        bool reported;
    };
    for (const auto& c : std::vector<Case>{{HotKeyRoute::x11Grab, true},
                                           {HotKeyRoute::globalShortcutsService, true},
                                           {HotKeyRoute::none, false},
                                           {HotKeyRoute::desktopShortcut, false}}) {
        launcher.route = c.route;
        launcher.nextStatus = -9878;
        // Reports pile up across SetUp calls, so without this the second case would count the
        // first one's.
        unavailable.clear();
        SetUp();
        coordinator->start();
        EXPECT_EQ(unavailable.size(), c.reported ? 1U : 0U) << static_cast<int>(c.route);
    }
}

TEST_F(ShortcutFixture, LauncherKeyShowsHomeThenObserversOnlyWhileStarted) {
    coordinator->start();
    auto cancel = coordinator->observeLauncherActivation([this] { events.push_back("observer"); });
    launcher.handler();
    cancel();
    cancel();
    launcher.handler();
    coordinator->stop();
    // The fake keeps its handler after the key is released, so this plays a press that arrives
    // late; no event may follow "corner stopped".
    launcher.handler();
    EXPECT_EQ(events, (std::vector<std::string>{"launcher home", "observer", "launcher home", "corner stopped"}));
}

TEST_F(ShortcutFixture, DefaultsChangesReapplyFeatureKeysAndTheCorner) {
    coordinator->start();
    const int configurationsAfterStart = cornerConfigurations;
    confettiShortcut = KeyboardShortcutDescriptor{49, KeyboardShortcutDescriptor::optionModifier};
    clipboardShortcut.reset();
    // Every observer is called here, yet the corner is configured just once more, as the count
    // below shows.
    changeDefaults();
    EXPECT_EQ(status.confetti(), "Alt+Space is active");
    EXPECT_EQ(status.clipboard(), "Off");
    EXPECT_EQ(status.clipboardShortcut(), "");
    EXPECT_EQ(cornerConfigurations, configurationsAfterStart + 1);
    confetti.handler();
    EXPECT_EQ(events.back(), "confetti");
}

TEST_F(ShortcutFixture, HotCornerFiresOnlyAfterOnboarding) {
    coordinator->start();
    // Onboarding is asked about when the corner fires, not when it is set up, so the same trigger
    // does nothing first and works later.
    onboardingComplete = false;
    cornerTrigger();
    EXPECT_TRUE(events.empty());
    onboardingComplete = true;
    cornerTrigger();
    EXPECT_EQ(events, std::vector<std::string>{"corner home"});
}

TEST_F(ShortcutFixture, StopReleasesEverythingAndStartInstallsItAgain) {
    coordinator->start();
    coordinator->stop();
    coordinator->stop();
    EXPECT_TRUE(observers.empty());
    EXPECT_FALSE(launcher.registered);
    EXPECT_EQ(status.launcher(), "Ctrl+Space is active") << "texts keep their last values";
    coordinator->start();
    // Four again, not eight: stop removed the first set, and the second stop did no harm.
    EXPECT_EQ(observers.size(), 4u);
    EXPECT_TRUE(launcher.registered);
}

TEST_F(ShortcutFixture, EachStatusNamesTheRouteThatHoldsItsKeyOrWhatToDo) {
    struct Case {
        HotKeyRoute route;
        std::int32_t status;
        const char* launcherText;
        const char* clipboardText;
    };
    // The route and the status choose the text together: -1 gives "unavailable" over an X11 grab,
    // the advice to log in to an X11 session with no route, and the unbound text with a desktop
    // shortcut. With status 0 the text names the route in brackets. A null clipboard text skips
    // that check.
    const std::vector<Case> cases = {
        {HotKeyRoute::x11Grab, 0, "Ctrl+Space is active (X11 key grab)", "Ctrl+Shift+V is active (X11 key grab)"},
        {HotKeyRoute::x11Grab, -1, GlobalShortcutCoordinator::launcherUnavailableText, "Ctrl+Shift+V is unavailable"},
        {HotKeyRoute::x11Grab, HotKeyRegistrationClient::heldByAnotherProgram, "Another program holds Ctrl+Space.",
         "Another program holds Ctrl+Shift+V."},
        {HotKeyRoute::globalShortcutsService, -9877, GlobalShortcutCoordinator::launcherUnavailableText,
         "Ctrl+Shift+V is unavailable"},
        {HotKeyRoute::desktopShortcut, 0, "Ctrl+Space is active (GNOME keyboard shortcut)", nullptr},
        {HotKeyRoute::desktopShortcut, -1, GlobalShortcutCoordinator::launcherUnboundText, nullptr},
        {HotKeyRoute::none, -1, GlobalShortcutCoordinator::launcherUnreachableText,
         "Ctrl+Shift+V is unavailable on Wayland. Log in to an X11 session to use it."},
    };
    for (const auto& testCase : cases) {
        launcher.route = clipboard.route = testCase.route;
        launcher.nextStatus = clipboard.nextStatus = testCase.status;
        SetUp();
        coordinator->start();
        EXPECT_EQ(status.launcher(), testCase.launcherText);
        if (testCase.clipboardText != nullptr) {
            EXPECT_EQ(status.clipboard(), testCase.clipboardText);
        }
    }
}

TEST_F(ShortcutFixture, AStartHandedOverCountsAsALauncherPressOnlyWhileStarted) {
    int observed = 0;
    // Registered before start and never cancelled, so it shows that observers outlive the start.
    // The count ends at 1 because the activation before start is dropped, not kept for later.
    const auto cancel = coordinator->observeLauncherActivation([&] { ++observed; });
    coordinator->activateLauncherFromStart();
    EXPECT_TRUE(events.empty());
    coordinator->start();
    coordinator->activateLauncherFromStart();
    EXPECT_EQ(events, std::vector<std::string>{"launcher home"});
    EXPECT_EQ(observed, 1);
}

TEST_F(ShortcutFixture, RecordingAShortcutLetsGoOfTheHotKeysAndTakesThemBackAsTheSettingsThenSay) {
    coordinator->start();
    coordinator->setHotKeysSuspended(true);
    for (const auto* hotKey : {&launcher, &clipboard, &callMute}) {
        EXPECT_FALSE(hotKey->registered);
    }
    // While suspended, even a direct request is turned down before it reaches the client; the fake
    // would set `registered` even for a refusal.
    EXPECT_FALSE(coordinator->registerLauncherHotKey());
    EXPECT_FALSE(launcher.registered);

    // The recorder stored a new clipboard-history key meanwhile.
    clipboardShortcut = KeyboardShortcutDescriptor{LinuxKeyMapping::keysymKeyCodeBit | 0xf6,
                                                   KeyboardShortcutDescriptor::commandModifier};
    // The change takes no key yet, and the text keeps the old name until the suspension ends.
    changeDefaults();
    EXPECT_FALSE(clipboard.registered);
    EXPECT_EQ(status.clipboard(), "Ctrl+Shift+V is active");

    // The settings are read afresh here, so the clipboard takes the new key instead of the
    // released one. 0xf6 is the Latin-1 code of ö, which X11 keysyms share, and the text shows it
    // in upper case as Ctrl+Ö.
    coordinator->setHotKeysSuspended(false);
    EXPECT_TRUE(launcher.registered);
    EXPECT_TRUE(callMute.registered);
    EXPECT_EQ(clipboard.registered,
              (std::pair<std::uint32_t, std::uint32_t>{LinuxKeyMapping::keysymKeyCodeBit | 0xf6,
                                                       KeyboardShortcutDescriptor::commandModifier}));
    EXPECT_EQ(status.clipboard(), "Ctrl+\u00d6 is active");
    EXPECT_EQ(status.clipboardShortcut(), "Ctrl+\u00d6");
}

// Another program holds Ctrl+Space at start: it is asked for every few seconds, and
// once it is let go it is ours, said so once, and never asked for again.
TEST_F(ShortcutFixture, AKeyAnotherProgramGrabbedIsTakenBackOnceItComesFree) {
    launcher.route = clipboard.route = HotKeyRoute::x11Grab;
    launcher.nextStatus = HotKeyRegistrationClient::heldByAnotherProgram;
    SetUp();
    coordinator->start();
    EXPECT_EQ(status.launcher(), "Another program holds Ctrl+Space.");
    EXPECT_EQ(status.launcherShortcut(), "");
    // One millisecond short of the interval nothing is asked; the next millisecond brings the
    // second request. Three more intervals bring requests three to five, so the wait repeats at
    // the same length rather than growing.
    main.advance(GlobalShortcutCoordinator::retryInterval - 1ms);
    EXPECT_EQ(launcher.registerCalls, 1);
    main.advance(1ms);
    EXPECT_EQ(launcher.registerCalls, 2);
    main.advance(GlobalShortcutCoordinator::retryInterval * 3);
    EXPECT_EQ(launcher.registerCalls, 5);
    EXPECT_TRUE(takenAfterAll.empty());

    // The sixth request is the first to be granted, and it alone is reported as taken after all.
    // The clipboard key, granted at start, gives no such report.
    launcher.nextStatus = 0;
    main.advance(GlobalShortcutCoordinator::retryInterval);
    EXPECT_EQ(status.launcher(), "Ctrl+Space is active (X11 key grab)");
    EXPECT_EQ(status.launcherShortcut(), "Ctrl+Space");
    EXPECT_EQ(takenAfterAll, (std::vector<UnavailableHotKey>{{UnavailableHotKey::Purpose::launcher,
                                                              KeyboardShortcutDescriptor::launcherShortcut}}));
    main.advance(45s);
    EXPECT_EQ(launcher.registerCalls, 6);
    EXPECT_EQ(main.pendingCount(), 0U);
}

// Only a key another client grabbed comes free by itself; the asking stops while the
// shortcut is being recorded, once the feature is off, and when the shortcuts stop.
TEST_F(ShortcutFixture, OnlyAGrabbedKeyIsAskedForAgainAndOnlyWhileItIsWanted) {
    struct Case {
        std::int32_t refusal;
        std::function<void(ShortcutFixture&)> meanwhile;
        int clipboardRegistrations; // after start and two intervals
    };
    // The first case makes 1 request at start plus 2 retries, hence 3. The others stay at 1, since
    // either the refusal is not of the kind that is waited out or the retry was called off before
    // its first interval.
    const std::vector<Case> cases = {
        {HotKeyRegistrationClient::heldByAnotherProgram, [](ShortcutFixture&) {}, 3},
        {-9877, [](ShortcutFixture&) {}, 1},
        {-1, [](ShortcutFixture&) {}, 1},
        {HotKeyRegistrationClient::heldByAnotherProgram,
         [](ShortcutFixture& f) { f.coordinator->setHotKeysSuspended(true); }, 1},
        {HotKeyRegistrationClient::heldByAnotherProgram, [](ShortcutFixture& f) { f.coordinator->stop(); }, 1},
    };
    for (const auto& c : cases) {
        clipboard.nextStatus = c.refusal;
        clipboard.registerCalls = 0;
        clipboardShortcut = KeyboardShortcutDescriptor::clipboardHistoryShortcut;
        // The new coordinator shares the clipboard fake with the one it replaces. A retry left
        // over from the case before would be counted here, so the expected 1 also shows that a
        // replaced coordinator stops asking.
        SetUp();
        coordinator->start();
        c.meanwhile(*this);
        main.advance(GlobalShortcutCoordinator::retryInterval * 2);
        EXPECT_EQ(clipboard.registerCalls, c.clipboardRegistrations) << c.refusal;
    }

    clipboard.nextStatus = HotKeyRegistrationClient::heldByAnotherProgram;
    clipboard.registerCalls = 0;
    SetUp();
    coordinator->start();
    // With no shortcut to register, the change adds no request and calls off the waiting retry, so
    // the count stays at 1.
    clipboardShortcut.reset();
    changeDefaults();
    main.advance(GlobalShortcutCoordinator::retryInterval * 2);
    EXPECT_EQ(clipboard.registerCalls, 1);
    EXPECT_EQ(status.clipboard(), "Off");
}

// Confetti recorded onto Ctrl+Space and then switched off let go of the launcher's
// grab too: after every change each key counted as ours is checked and taken again.
TEST_F(ShortcutFixture, AKeyLostWhenAnotherRegistrationLetGoIsTakenAgain) {
    // One set serves all four fakes, so a key that two of them took is in it once and the first
    // release removes it for both.
    DisplayGrabs grabs;
    launcher.grabs = confetti.grabs = clipboard.grabs = callMute.grabs = &grabs;
    launcher.route = confetti.route = HotKeyRoute::x11Grab;
    confettiShortcut = KeyboardShortcutDescriptor::launcherShortcut;
    SetUp();
    coordinator->start();

    confettiShortcut.reset();
    // Confetti's release erases code 49 with the command modifier from the set, although the
    // launcher still counts it as registered. The launcher's `isHeld` then answers false and its
    // key is registered again: request 1 at start, request 2 here.
    changeDefaults();
    EXPECT_TRUE(grabs.contains({49, KeyboardShortcutDescriptor::commandModifier}));
    EXPECT_EQ(launcher.registerCalls, 2);
    EXPECT_EQ(status.launcher(), "Ctrl+Space is active (X11 key grab)");
    EXPECT_EQ(status.confetti(), "Off");
}
