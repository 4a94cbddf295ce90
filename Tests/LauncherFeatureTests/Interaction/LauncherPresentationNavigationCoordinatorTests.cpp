/*
 * Runs navigateBack against working destination, status and scope objects and checks what is left
 * after each step back. The harness turns the coordinator's callbacks and two kinds of flow event
 * into one ordered log of strings, while scope events go to the separate recorder. Each test puts
 * a view or a scope up, steps back, and then compares what remains shown with the log or recorder.
 * The bool given to navigateBack tells it whether the step is taken inside a scope.
 */
#include "LauncherFeature/Interaction/LauncherPresentationNavigationCoordinator.hpp"

#include "../Navigation/ScopeEnvironmentFixture.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Destination = LauncherPresentationState::Destination;
using Event = LauncherCommandFlowEvent;

// The coordinator is declared after the sessions, the sink and the log because its initializer and
// callbacks use them. The lambdas capture this, so a harness must stay where it was built; a copy
// would still log into the old one.
struct NavigationHarness : ScopeHarness {
    LauncherDestinationSession destinations;
    LauncherStatusSession status{"Ready"};
    LauncherCommandFlowEventSink flowEvents;
    std::vector<std::string> log; // runtime cancels, camera deactivations and flow events, in order
    std::vector<std::pair<Destination, std::optional<Destination>>> replacements;
    LauncherPresentationNavigationCoordinator navigation{{
        .destinations = destinations,
        .status = status,
        .scope = session,
        .scopeLifecycle = *env.lifecycle,
        .importedScope = *env.imported,
        .cancelRuntimeTasks = [this] { log.push_back("cancelRuntimeTasks"); },
        .events = flowEvents,
        .deactivateCamera =
            [this] {
                // Reads the camera command at the moment of the call, so the log shows whether the
                // camera destination was still in place when the camera was told to stop.
                log.push_back(destinations.cameraCommand() ? "deactivateCamera(shown)" : "deactivateCamera(gone)");
            },
    }};

    const LauncherCommand context = makeNavigationCommand("context");
    const LauncherCommand tracking =
        makeNavigationCommand("tracking:1", CommandAction::Noop{"t"}, CommandCategory::tracking);
    const CommandFormDocument form{.id = "form", .submitAction = CommandAction::Noop{""}};

    NavigationHarness() {
        // Events other than these two are dropped, so an empty log only rules out closing the
        // actions, syncing the selection and the two callbacks above.
        flowEvents.handler = [this](const Event& event) {
            if (event.as<Event::CloseActions>()) {
                log.push_back("closeActions");
            } else if (const auto* sync = event.as<Event::SyncSelection>()) {
                log.push_back(sync->preferFirst ? "syncSelection(first)" : "syncSelection");
            }
        };
        destinations.onDestinationReplaced = [this](const Destination& previous,
                                                    const std::optional<Destination>& current) {
            replacements.emplace_back(previous, current);
        };
    }
};

struct NavigationFixture : ::testing::Test, NavigationHarness {};

} // namespace

TEST_F(NavigationFixture, BackFromAFormOverTrackingLeavesTheTrackingView) {
    // The form goes up first and the tracking view is opened second, yet the first step back
    // removes the form with its values and leaves tracking as the only path entry.
    destinations.showForm(form, {{"a", "1"}}, context);
    destinations.openTracking(tracking, "RR1");
    navigation.navigateBack(false);
    EXPECT_EQ(destinations.state().path, std::vector<Destination>{TrackingDestination{tracking}});
    EXPECT_TRUE(destinations.formValues().empty());
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].second, Destination(TrackingDestination{tracking}));
    EXPECT_EQ(log, std::vector<std::string>{"closeActions"});

    // Only this second step ends tracking: it clears both the expanded command and its number, and
    // the selection then returns to the first row.
    navigation.navigateBack(false);
    EXPECT_TRUE(destinations.state().path.empty());
    EXPECT_EQ(destinations.expandedTrackingCommandID(), std::nullopt);
    EXPECT_EQ(destinations.expandedTrackingNumber(), std::nullopt);
    EXPECT_EQ(log.back(), "syncSelection(first)");
}

TEST_F(NavigationFixture, BackFromAnAccountPanelClosesItAndThePalette) {
    destinations.showAuth({.id = "auth", .primaryAction = CommandAction::Noop{""}}, context);
    // Inside a scope the footer keeps the command the panel was opened with. Closing the panel is
    // not reported as a replacement, unlike the form above.
    navigation.navigateBack(true);
    EXPECT_TRUE(destinations.state().path.empty());
    EXPECT_EQ(destinations.footerContextCommand(), context);
    EXPECT_TRUE(replacements.empty());
    EXPECT_EQ(log, std::vector<std::string>{"closeActions"});
}

TEST_F(NavigationFixture, BackFromADetailKeepsTheFooterOnlyInsideAScope) {
    for (const bool insideScope : {true, false}) {
        // A new harness for each round keeps the footer and log of the first case out of the
        // second.
        NavigationHarness fixture;
        fixture.destinations.showDetail({.id = "d"}, fixture.context);
        fixture.navigation.navigateBack(insideScope);
        EXPECT_TRUE(fixture.destinations.state().path.empty());
        EXPECT_EQ(fixture.destinations.footerContextCommand(),
                  insideScope ? std::optional(fixture.context) : std::nullopt);
        EXPECT_TRUE(fixture.log.empty());
    }
}

TEST(LauncherPresentationNavigationCoordinatorTests, BackFromALoadingDetailOrFormStopsPollingAndResumesTheScope) {
    for (const bool isForm : {false, true}) {
        NavigationHarness fixture;
        // The refresh interval of 1000 ms is what lets the scope have an auto-refresh task once
        // the step back resumes it.
        fixture.openExtensionScope("Extension", {makeRuntimeCommand("live", {{"scopeRefreshIntervalMS", "1000"}})});
        // Starts polling for the presented view while the scope itself is not loading; the step
        // back has to swap these two states.
        fixture.env.imported->observePresentation(
            ExtensionRuntimeRequest{"rt", "kind", "item", "Item", "open", {{"actionKind", "push"}}});
        EXPECT_TRUE(fixture.env.imported->presentationObserver().isPolling());
        EXPECT_FALSE(fixture.session.isLoading());
        if (isForm) {
            fixture.destinations.showForm({.id = "f", .submitAction = CommandAction::Noop{""}, .isLoading = true}, {},
                                          fixture.context);
        } else {
            fixture.destinations.showDetail({.id = "d", .isLoading = true}, fixture.context);
        }

        fixture.navigation.navigateBack(true);
        EXPECT_FALSE(fixture.env.imported->presentationObserver().isPolling()) << isForm;
        EXPECT_TRUE(fixture.session.isLoading()) << isForm;
        EXPECT_TRUE(fixture.env.refresh->scheduler().hasAutoRefreshTask()) << isForm;
        fixture.main.advance(std::chrono::seconds(1));
        EXPECT_TRUE(fixture.fake.runCalls.empty()) << isForm << ": the closed view is not read again";
    }
}

TEST_F(NavigationFixture, BackFromTheCameraDeactivatesItBeforeRemovingIt) {
    destinations.showCamera(makeNavigationCommand("camera", CommandAction::OpenCamera{}));
    navigation.navigateBack(false);
    // "(shown)" proves the order: deactivation runs while the camera command still exists, and the
    // actions are closed and the selection synced after that.
    EXPECT_EQ(log, (std::vector<std::string>{"deactivateCamera(shown)", "closeActions", "syncSelection(first)"}));
    EXPECT_TRUE(destinations.state().path.empty());
    EXPECT_EQ(destinations.footerContextCommand(), std::nullopt);
}

TEST_F(NavigationFixture, BackWithNothingShownAndNoScopeDoesNothing) {
    navigation.navigateBack(false);
    EXPECT_EQ(status.message(), "Ready");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(NavigationFixture, BackOutOfScopesRestoresParentsThenReturnsHome) {
    // Both scopes are opened directly on the session. The child asks to push the current scope,
    // which keeps Parent available for the first step back.
    session.open("Parent", makeCommands("p", 1), makeStoreRequest("parent"), std::nullopt, context, {});
    session.open("Child", makeCommands("c", 1), makeStoreRequest("child"), std::nullopt, std::nullopt,
                 {.pushesCurrentScope = true});
    // Drops the events of the two opens, so the recorder holds only what navigation causes.
    recorder.clear();

    // Going from child to parent cancels runtime tasks once and leaves the status text alone.
    navigation.navigateBack(true);
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"restored(Parent, )"});
    EXPECT_EQ(status.message(), "Ready");
    EXPECT_EQ(log, std::vector<std::string>{"cancelRuntimeTasks"});

    // No parent remains now, so the same call closes the scope and announces the return home in
    // the status.
    navigation.navigateBack(true);
    EXPECT_EQ(recorder.lines().back(), "closed");
    EXPECT_EQ(status.message(), "Back to Kestrovane");
    EXPECT_FALSE(session.isOpen());
}
