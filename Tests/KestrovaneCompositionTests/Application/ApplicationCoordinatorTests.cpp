/*
 * Checks in which order the coordinator calls its clients when it launches, opens links, shows
 * settings, hands out closures and goes away. The fakes append each call to one event list, and
 * the tests compare that list with the exact expected sequence, emptying it with takeEvents
 * between steps. Work put off to a later turn runs only when a test drives the manual executor,
 * and a launcher hide completes only through finishHides. Where a test calls these two is
 * therefore part of what it proves.
 */
#include "KestrovaneComposition/Application/ApplicationCoordinator.hpp"

#include "ApplicationFakes.hpp"
#include "Platform/Shell/StatusItem/KestrovaneStatusItemActions.hpp"
#include "Support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using Events = std::vector<std::string>;

namespace {

class ApplicationCoordinatorTests : public ::testing::Test {
protected:
    // The names of the intervals timed so far, in order.
    [[nodiscard]] Events performanceLines() const {
        Events names;
        for (const auto& line : capture.lines("Performance")) {
            // A message that begins "app.launch finished" yields "app.launch". Without the marker,
            // find returns npos and substr keeps the whole message, so an unexpected line shows up
            // in the comparison instead of vanishing.
            names.push_back(line.message.substr(0, line.message.find(" finished")));
        }
        return names;
    }

    LogCapture capture;
    FakeApplication app;
    // Members are built in declaration order, so app must stay above this one: the coordinator's
    // client closures point into app. Destruction runs the other way, which keeps app alive while
    // the fixture lets go of the coordinator.
    std::shared_ptr<ApplicationCoordinator> coordinator = app.makeCoordinator();
};

// One entry point as the tray menu, a hot key or the object graph reaches it.
struct GatedCase {
    std::string name;
    // Takes both the coordinator and the inputs because some entry points are called on the
    // coordinator and others are closures it handed out; each case uses just one of them.
    std::function<void(ApplicationCoordinator&, const ApplicationCoordinatorInputs&)> invoke;
    // The events that follow services.start, which the test puts in front itself. The settings
    // cases list only hideLauncher, since settings open after the hide completes and the gate test
    // never completes it.
    Events whenOnboarded;
};

const std::vector<GatedCase>& gatedCases() {
    static const std::vector<GatedCase> cases{
        {"tray: show launcher", [](auto& c, auto&) { c.statusItemActions().showLauncher(); }, {"showLauncher"}},
        {"tray: clipboard history",
         [](auto& c, auto&) { c.statusItemActions().showClipboardHistory(); },
         {"captureClipboardSource", "showClipboardHistory"}},
        {"tray: call mute", [](auto& c, auto&) { c.statusItemActions().toggleCallMute(); }, {"toggleCallMute"}},
        {"tray: settings", [](auto& c, auto&) { c.statusItemActions().showSettings(); }, {"hideLauncher"}},
        {"menu: settings", [](auto& c, auto&) { c.showSettings(); }, {"hideLauncher"}},
        {"deep link: launcher", [](auto& c, auto&) { c.handleDeepLinks({"kestrovane://launcher"}); }, {"showLauncher"}},
        {"input: settings", [](auto&, auto& inputs) { inputs.showSettings(); }, {"hideLauncher"}},
        {"input: clipboard history",
         [](auto&, auto& inputs) { inputs.showClipboardHistory(); },
         {"captureClipboardSource", "showClipboardHistory"}},
        {"input: launcher home", [](auto&, auto& inputs) { inputs.showLauncherHome(); }, {"showLauncherHome"}},
        {"input: hot corner",
         [](auto&, auto& inputs) { inputs.activateLauncher(LauncherPresentationRequest::LastScreen{}); },
         {"activateLauncher lastScreen"}},
        {"input: shortcut setup", [](auto&, auto& inputs) { inputs.showShortcutSetup(); }, {"showShortcutSetup"}},
        {"plain start handed over",
         [](auto& c, auto&) {
             // There is no token here, so no adoptActivationToken event comes first. The plain
             // start leads to activateLauncherFromStart although the URL is the launcher link,
             // which otherwise gives showLauncher.
             c.handleHandOff("kestrovane://launcher", LaunchActivation{.isPlainStart = true, .token = std::nullopt});
         },
         {"activateLauncherFromStart"}},
    };
    return cases;
}

} // namespace

// The false result says the launch goes no further. The executor is run until idle before the
// checks so that work left for a later turn would show, and app.events is compared unfiltered, so
// not even an onboarding check may have happened.
TEST_F(ApplicationCoordinatorTests, ACommandLineLaunchStopsThereButStillEndsTheLaunchInterval) {
    app.commandLineTakesOver = true;

    EXPECT_FALSE(coordinator->handleLaunch({"kestrovane", "--import-raycast", "owner/repo"}));
    app.main.runUntilIdle();

    EXPECT_EQ(app.commandLineArguments, (Events{"kestrovane", "--import-raycast", "owner/repo"}));
    EXPECT_EQ(app.events, Events{});
    EXPECT_EQ(performanceLines(), Events{"app.launch"});
    EXPECT_FALSE(coordinator->hasStartedApplicationServices());
}

// An interval is listed when it finishes, so services.start, which is nested, comes before
// app.launch. The later showSettings adds only hideLauncher, which shows that the gate does not
// start the services a second time.
TEST_F(ApplicationCoordinatorTests, ANormalLaunchStartsTheServicesOnceInsideTheLaunchInterval) {
    EXPECT_TRUE(coordinator->handleLaunch({"kestrovane"}));
    coordinator->showSettings();

    EXPECT_EQ(app.takeEvents(), (Events{"accessoryPolicy", "services.start", "hideLauncher"}));
    EXPECT_EQ(performanceLines(), (Events{"services.start", "app.launch"}));
    EXPECT_TRUE(coordinator->hasStartedApplicationServices());
}

TEST_F(ApplicationCoordinatorTests, AFirstLaunchShowsOnboardingOneTurnLaterAndItsEndStartsTheServicesOnce) {
    app.onboardingComplete = false;

    EXPECT_TRUE(coordinator->handleLaunch({"kestrovane"}));
    // Only the policy change has happened when handleLaunch returns. Onboarding waits on the
    // executor and appears after the next run.
    EXPECT_EQ(app.takeEvents(), Events{"accessoryPolicy"});
    app.main.runUntilIdle();
    EXPECT_EQ(app.takeEvents(), Events{"showOnboarding"});
    EXPECT_EQ(performanceLines(), Events{"app.launch"});

    app.onboardingComplete = true;
    // The end of onboarding is reported twice on purpose: a single services.start must come out of
    // both calls.
    app.inputs->onboardingFinished(false);
    app.inputs->onboardingFinished(false);
    EXPECT_EQ(app.takeEvents(), Events{"services.start"});
}

// Each entry point is invoked twice on the same coordinator. The first call must give only
// showOnboarding, and the second gives services.start followed by the case's own events once, so
// the refused request is not kept and replayed. For the tray's clipboard history that is
// services.start, captureClipboardSource, showClipboardHistory.
TEST_F(ApplicationCoordinatorTests, EveryGatedEntryPointOpensOnboardingUntilItIsComplete) {
    for (const auto& gated : gatedCases()) {
        SCOPED_TRACE(gated.name);
        // A new application for each case, because services started by one case would stay started
        // and remove services.start from the next. It is declared before subject so that it
        // outlives the coordinator using it.
        FakeApplication fresh;
        fresh.onboardingComplete = false;
        const auto subject = fresh.makeCoordinator();

        gated.invoke(*subject, *fresh.inputs);
        EXPECT_EQ(fresh.takeEvents(), Events{"showOnboarding"});

        fresh.onboardingComplete = true;
        gated.invoke(*subject, *fresh.inputs);
        auto expected = Events{"services.start"};
        expected.insert(expected.end(), gated.whenOnboarded.begin(), gated.whenOnboarded.end());
        EXPECT_EQ(fresh.takeEvents(), expected);
    }
}

TEST_F(ApplicationCoordinatorTests, QuittingAndTheIndexRefreshPassNoOnboardingGate) {
    app.onboardingComplete = false;

    coordinator->statusItemActions().quit();
    coordinator->statusItemActions().refreshIndex();
    app.inputs->quit();

    // Compares the raw list instead of takeEvents, which would drop the "onboarding?" entries. An
    // exact match therefore also proves that none of the three calls asked about onboarding.
    EXPECT_EQ(app.events, (Events{"requestTermination", "refreshIndex", "requestTermination"}));
}

// Three requests made while the hide is pending share one hideLauncher. Completing the hide opens
// nothing yet, because the opening is put off by a turn, and a fourth request in that gap still
// joins it, so showSettings comes once. After that the cycle is over and a new request hides the
// launcher again.
TEST_F(ApplicationCoordinatorTests, SettingsRequestsWhileTheLauncherHidesOpenSettingsOnceOnALaterTurn) {
    coordinator->showSettings();
    coordinator->statusItemActions().showSettings();
    coordinator->handleDeepLinks({"kestrovane://settings"});
    EXPECT_EQ(app.takeEvents(), (Events{"services.start", "hideLauncher"}));

    app.finishHides();
    EXPECT_EQ(app.takeEvents(), Events{});
    coordinator->showSettings();
    app.main.runUntilIdle();
    EXPECT_EQ(app.takeEvents(), Events{"showSettings"});

    coordinator->showSettings();
    EXPECT_EQ(app.takeEvents(), Events{"hideLauncher"});
}

TEST_F(ApplicationCoordinatorTests, DeepLinksAreHandledURLByURLEachWithItsOwnOnboardingCheck) {
    app.onboardingComplete = false;
    int checks = 0;
    auto dependencies = app.dependencies();
    // Answers false on the first check and true from the second on, so onboarding seems to be
    // completed between two links. It replaces the recording client, so no "onboarding?" entries
    // are written.
    dependencies.system.isOnboardingComplete = [&] { return ++checks > 1; };
    // The builder moves the prepared dependencies out, so it can supply them only once. It ignores
    // the inputs, and app.inputs keeps those of the fixture's own coordinator.
    const auto subject = ApplicationCoordinator::compose([&](auto) { return std::move(dependencies); }, app.clock);

    subject->handleDeepLinks({"kestrovane://settings", "https://example.com", "kestrovane://launcher/x?y=1"});

    EXPECT_EQ(app.takeEvents(), (Events{"showOnboarding", "services.start", "showLauncher"}));
    // Three links but two checks: the settings link meets the first and shows onboarding, the
    // foreign link is skipped without asking, and the launcher link passes the second. Its extra
    // path and query do not stop it from showing the launcher.
    EXPECT_EQ(checks, 2);
}

TEST_F(ApplicationCoordinatorTests, ALinkThatNamesNothingIsToldInItsPlaceAmongTheOthers) {
    coordinator->handleDeepLinks({"kestrovane://bogus", "kestrovane://launcher", "https://example.com",
                                  "kestrovane://extensions/acme/notes/add"});

    // The first notice comes before services.start, so reporting an unknown link does not start
    // the services. The foreign link leaves no event at all, and the extension link is named by
    // its path after "extensions/".
    EXPECT_EQ(app.takeEvents(),
              (Events{"tellLinkNotFound Link not found: kestrovane://bogus", "services.start", "showLauncher",
                      "tellLinkNotFound Extension command not found: acme/notes/add"}));
}

TEST_F(ApplicationCoordinatorTests, ASettingsLinkOpensItsPaneAndAPageThatDoesNotExistIsTold) {
    coordinator->handleDeepLinks({"kestrovane://settings/calendar"});
    app.finishHides();
    app.main.runUntilIdle();
    EXPECT_EQ(app.takeEvents(), (Events{"services.start", "hideLauncher", "showSettingsPane calendar"}));

    // An unknown page is told without hiding the launcher. The hides and the executor are still
    // run, so that a settings window opened late would be caught.
    coordinator->handleDeepLinks({"kestrovane://settings/bogus"});
    app.finishHides();
    app.main.runUntilIdle();
    EXPECT_EQ(app.takeEvents(), Events{"tellLinkNotFound Settings page not found: bogus"});

    coordinator->handleDeepLinks({"kestrovane://settings/media", "kestrovane://settings"});
    app.finishHides();
    app.main.runUntilIdle();
    EXPECT_EQ(app.takeEvents(), (Events{"hideLauncher", "showSettingsPane media"}))
        << "a plain request while a pane's is pending keeps the pane";
}

// The reset must be marked before the launcher hides, and the caller's callback waits for the hide
// to complete, not merely for the request.
TEST_F(ApplicationCoordinatorTests, HidingAndWaitingMarksAResetAndResumesOnlyOnceTheLauncherIsHidden) {
    int resumed = 0;
    app.inputs->hideLauncherAndWait([&] { ++resumed; });

    EXPECT_EQ(app.takeEvents(), (Events{"resetNext", "hideLauncher"}));
    EXPECT_EQ(resumed, 0);
    app.finishHides();
    EXPECT_EQ(resumed, 1);
}

TEST_F(ApplicationCoordinatorTests, ClosuresHandedOutEarlierDoNothingOnceTheCoordinatorIsGone) {
    app.onboardingComplete = false;
    // With onboarding incomplete, this launch leaves showOnboarding waiting on the executor. The
    // coordinator is dropped before that turn runs, so the scheduled work is tested along with the
    // closures.
    EXPECT_TRUE(coordinator->handleLaunch({"kestrovane"}));
    const auto actions = coordinator->statusItemActions();
    // Copies of the closures, as a holder that outlives the coordinator would have them.
    const auto inputs = *app.inputs;
    coordinator.reset();
    app.events.clear();

    app.main.runUntilIdle();
    for (const auto& action :
         {actions.showLauncher, actions.showClipboardHistory, actions.toggleCallMute, actions.refreshIndex,
          actions.showSettings, actions.quit, inputs.showSettings, inputs.quit, inputs.showClipboardHistory,
          inputs.showLauncherHome, inputs.showShortcutSetup}) {
        action();
    }
    inputs.activateLauncher(LauncherPresentationRequest::Home{});
    inputs.onboardingFinished(true);
    int resumed = 0;
    inputs.hideLauncherAndWait([&] { ++resumed; });

    EXPECT_EQ(app.events, Events{});
    // The wait is the exception to doing nothing: its callback still runs, without any hide, so a
    // caller waiting for the launcher is not left hanging.
    EXPECT_EQ(resumed, 1);
}

TEST_F(ApplicationCoordinatorTests, GoingAwayStopsServicesStillRunningBeforeReleasingTheGraph) {
    // Stands in for the object graph the composition builds.
    struct GraphProbe final : ApplicationGraph {
        // Keeps a reference to the application's event list, since the probe is destroyed inside
        // the coordinator's teardown and has to write to a list that outlives it.
        explicit GraphProbe(Events& events) : events(events) {}
        ~GraphProbe() override { events.push_back("graph released"); }
        Events& events;
    };
    struct Case {
        std::string name;
        bool servicesStarted;
        Events expected;
    };
    const std::vector<Case> cases{
        {"started", true, {"services.stop", "graph released"}},
        {"never started", false, {"graph released"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decides whether the launch below starts the services: complete starts them at once,
        // incomplete only schedules onboarding.
        app.onboardingComplete = c.servicesStarted;
        auto subject = ApplicationCoordinator::compose(
            [&](auto) {
                auto dependencies = app.dependencies();
                dependencies.graph = std::make_unique<GraphProbe>(app.events);
                return dependencies;
            },
            app.clock);
        EXPECT_TRUE(subject->handleLaunch({"kestrovane"}));
        app.takeEvents();

        // Drops the test's reference, which must destroy the coordinator. The services have to
        // stop while the graph still exists, so "services.stop" must precede "graph released";
        // services that never started are not stopped.
        subject.reset();

        EXPECT_EQ(app.takeEvents(), c.expected);
    }
}

// A token is adopted before the link is acted on, whatever the link is. Only an activation with
// isPlainStart set goes to activateLauncherFromStart; a false flag or no activation at all treats
// the launcher link as an ordinary one.
TEST_F(ApplicationCoordinatorTests, AHandedOverStartLendsItsTokenAndOnlyAPlainOneIsTheHotKey) {
    struct Case {
        std::string url;
        std::optional<LaunchActivation> activation;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"kestrovane://launcher",
         LaunchActivation{.isPlainStart = true, .token = "id_TIME7"},
         {"adoptActivationToken id_TIME7", "activateLauncherFromStart"}},
        {"kestrovane://launcher", LaunchActivation{.isPlainStart = false, .token = std::nullopt}, {"showLauncher"}},
        {"kestrovane://launcher", std::nullopt, {"showLauncher"}},
        {"kestrovane://settings",
         LaunchActivation{.isPlainStart = false, .token = "token"},
         {"adoptActivationToken token", "hideLauncher"}},
    };
    coordinator->showSettings(); // starts the services, so each case shows only its own events
    app.finishHides();
    app.main.runUntilIdle();
    app.takeEvents();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.url);
        coordinator->handleHandOff(testCase.url, testCase.activation);
        EXPECT_EQ(app.takeEvents(), testCase.expected);
        // Completes the settings request that a case may have begun. Left pending, it would absorb
        // a settings request from a following case, whose hideLauncher would then be missing.
        app.finishHides();
        app.main.runUntilIdle();
        app.takeEvents();
    }
}
