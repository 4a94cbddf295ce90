/*
 * Sends presentation requests to the coordinator and checks what is closed, kept, recomputed or
 * selected. The harness plays the launcher around it: callbacks return fields a test can set or
 * write a line to the log, and scope transitions pass through the reducer, so that closing a scope
 * also empties the query. Transitions and callbacks share one log, which lets tests check order as
 * well as presence. A typical test arranges scope, destinations, query or flags, clears the log if
 * the setup wrote to it, and then handles one request.
 */
#include "LauncherFeature/Interaction/LauncherPresentationSessionCoordinator.hpp"

#include "../Navigation/ScopeEnvironmentFixture.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherScopePresentationReducer.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationLifecycleCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

#include <fmt/format.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Request = LauncherPresentationRequest;

// The callbacks read the fields below on each call, so a test can change them between two requests
// without building a new harness. They capture this, so the harness must not be copied or moved.
struct PresentationHarness : ScopeHarness {
    LauncherDestinationSession destinations;
    LauncherStatusSession status{"Ready"};
    LauncherExecutionFeedbackSession feedback{main};
    LauncherTransientMenuSession menus{
        {LauncherAction{.id = "system:settings", .commandAction = CommandAction::OpenSettings{}}}};
    // The last argument yields no detail document for any operation, so the reducer gets none from
    // this harness.
    LauncherScopePresentationReducer reducer{
        destinations, status, feedback,
        [](LauncherScopeOperationKind, const std::string&) { return std::optional<CommandDetailDocument>(); }};

    // The launcher around the coordinator, reduced to what it records.
    std::string query;
    std::vector<LauncherCommand> catalog;
    // Returned by reloadSavedTrackings. True makes the coordinator recompute the results even when
    // rows are already visible.
    bool trackingsChange = false;
    // False makes the coordinator recompute the visible commands instead of only syncing the
    // selection.
    bool hasVisibleCommands = true;
    bool mediaAvailable = true;
    std::vector<std::string> log;
    // The context of the latest media question, empty until the coordinator first asks.
    std::optional<LauncherMediaSelectionContext> mediaContext;
    bool cameraPresented = false;

    LauncherPresentationLifecycleCoordinator lifecycle{{[this] { return cameraPresented; },
                                                        [this] { log.push_back("activateCamera"); },
                                                        [this] { log.push_back("deactivateCamera"); }}};
    LauncherPresentationSessionCoordinator coordinator{{
        .collaborators = {
            .catalogCommands = [this] { return catalog; },
            .query = [this] { return query; },
            .reloadSavedTrackings =
                [this](bool refresh) {
                    log.push_back(fmt::format("reloadSavedTrackings({})", refresh));
                    return trackingsChange;
                },
            .refreshCalendarIfNeeded =
                [this](WallTime now) {
                    // Checked on each calendar refresh: the coordinator must pass the time of the
                    // harness clock.
                    EXPECT_EQ(now, clock.wallNow());
                    log.push_back("refreshCalendar");
                },
            .hasVisibleCommands = [this] { return hasVisibleCommands; },
            .refreshVisibleCommands =
                [this](LauncherCatalogScopeContext scope, bool preferFirst) {
                    // Logs whether the scope brings its own commands, the store total, and whether
                    // the first row is preferred. "refreshVisible(true, 30, false)" means scope
                    // commands, a total of 30 and no jump to the first row.
                    log.push_back(fmt::format("refreshVisible({}, {}, {})", scope.commands.has_value(),
                                              scope.visibleStoreTotalCount, preferFirst));
                },
            .syncSelection = [this](bool preferFirst) { log.push_back(fmt::format("syncSelection({})", preferFirst)); },
            .selectCommand = [this](const std::string& id) { log.push_back("select(" + id + ")"); },
            .runCommand =
                [this](const LauncherCommand& command, LauncherCommandFlowContext context) {
                    // The query sits between the commas, so "run(store, , true)" is a run with an
                    // empty query from the root list.
                    log.push_back(
                        fmt::format("run({}, {}, {})", command.id(), context.query, context.isRootCommandListActive));
                },
            .preferMediaPlaybackOnPresentation = [this] { log.push_back("preferMedia"); },
            .applyMediaPlaybackPreference =
                [this](bool available) { log.push_back(fmt::format("applyMedia({})", available)); },
            .isMediaSuggestionAvailable =
                [this](const LauncherMediaSelectionContext& context) {
                    mediaContext = context;
                    return mediaAvailable;
                },
            .clearInlineArguments = [this] { log.push_back("clearInlineArguments"); },
            .resetQueryHistoryNavigation = [this] { log.push_back("resetQueryHistory"); },
        },
        .destinations = destinations,
        .status = status,
        .transientMenus = menus,
        .scope = session,
        .scopeLifecycle = *env.lifecycle,
        .storeScope = *env.store,
        .clipboardScope = *env.clipboard,
        .lifecycle = lifecycle,
        .clock = clock,
    }};

    // Scope events that are not transitions are neither applied nor logged.
    PresentationHarness() {
        // The directive applier's part: a closed scope empties the query.
        env.events->onEvent = [this](const LauncherScopeEvent& event) {
            if (const auto* transition = event.as<LauncherScopeTransition>()) {
                for (const auto& directive : reducer.reduceTransition(*transition, {session.query(), std::nullopt})) {
                    // Other directives are ignored. The query is written before the transition is
                    // logged.
                    if (const auto* setQuery = directive.as<LauncherPresentationDirective::SetQuery>()) {
                        query = setQuery->text;
                    }
                }
                log.push_back(describe(event));
            }
        };
    }
    // Matches a whole line exactly and says nothing about its position; tests that care about
    // order compare the log, its front or its back.
    [[nodiscard]] bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

struct PresentationFixture : ::testing::Test, PresentationHarness {};

} // namespace

TEST_F(PresentationFixture, AStandardPresentationWithATypedQueryStartsAtHome) {
    // Text typed at the root with no scope or document shown is not kept by a standard
    // presentation.
    query = "term";
    menus.openSystemMenu();
    coordinator.handle(Request::Standard{});
    EXPECT_EQ(query, "");
    EXPECT_FALSE(menus.isSystemMenuOpen());
    // Compares the complete log, so order counts. "closed" comes first although no scope was open,
    // and that transition is what empties the query. The media preference is requested before the
    // selection sync and applied after it.
    EXPECT_EQ(log, (std::vector<std::string>{"closed", "clearInlineArguments", "resetQueryHistory",
                                             "reloadSavedTrackings(true)", "refreshCalendar", "preferMedia",
                                             "syncSelection(true)", "applyMedia(true)"}));
}

TEST_F(PresentationFixture, AStandardPresentationInsideADocumentOrScopeKeepsIt) {
    for (const bool insideScope : {false, true}) {
        PresentationHarness harness;
        if (insideScope) {
            harness.session.open("Store", makeCommands("s", 1), std::nullopt, CommandAction::OpenStore{}, std::nullopt,
                                 {});
            harness.session.updateQuery("git");
        } else {
            harness.destinations.showDetail({.id = "d"}, std::nullopt);
        }
        harness.query = "term";
        // Removes the line logged by opening the scope, so that a "closed" found later could only
        // come from the request.
        harness.log.clear();
        harness.menus.openActions({LauncherAction{.id = "a", .commandAction = CommandAction::Noop{""}}});
        harness.coordinator.handle(Request::Standard{});
        EXPECT_FALSE(harness.logged("closed"));
        EXPECT_EQ(harness.session.isOpen(), insideScope);
        // With a scope open there is no destination, and with the detail shown the path is not
        // empty, so the expected value equals insideScope in both rounds.
        EXPECT_EQ(harness.destinations.state().path.empty(), insideScope);
        // The typed text survives here, unlike at the root, while the actions menu is closed in
        // both rounds.
        EXPECT_EQ(harness.query, "term");
        EXPECT_FALSE(harness.menus.isActionsOpen());
        EXPECT_TRUE(harness.logged("syncSelection(false)"));
        EXPECT_TRUE(harness.logged("applyMedia(false)"));
    }
}

TEST_F(PresentationFixture, AResetRequestIsConsumedByTheNextPresentation) {
    session.open("Store", makeCommands("s", 1), std::nullopt, CommandAction::OpenStore{}, std::nullopt, {});
    // The flag makes a standard presentation close a scope it would otherwise keep, and is cleared
    // by doing so.
    coordinator.requestResetOnNextPresentation();
    coordinator.handle(Request::Standard{});
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(coordinator.shouldResetOnNextPresentation());

    // The same request without the flag leaves the reopened store alone, which shows that the
    // reset worked only once.
    session.open("Store", makeCommands("s", 1), std::nullopt, CommandAction::OpenStore{}, std::nullopt, {});
    coordinator.handle(Request::Standard{});
    EXPECT_TRUE(session.isOpen());

    // The last-screen request clears the flag too but does not act on it: the store stays open.
    coordinator.requestResetOnNextPresentation();
    coordinator.handle(Request::LastScreen{});
    EXPECT_TRUE(session.isOpen());
    EXPECT_FALSE(coordinator.shouldResetOnNextPresentation());
}

TEST_F(PresentationFixture, HomeClosesTheScopeAndSelectsTheFirstRow) {
    openExtensionScope();
    query = "abc";
    log.clear();
    coordinator.handle(Request::Home{});
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(query, "");
    // The scope is closed before anything else is logged, so the later steps already work on home.
    EXPECT_EQ(log.front(), "closed");
    EXPECT_TRUE(logged("syncSelection(true)"));
}

TEST_F(PresentationFixture, EntryPointsRunOnlyCommandsThatOpenAndKeepTheLauncher) {
    auto dismissing = makeNavigationCommand("dismissing", CommandAction::OpenStore{});
    // Rebuilt with true as the second value beside its action. That value keeps it out of the
    // entry points, since the "store" command with the same action is listed.
    dismissing = LauncherCommand(dismissing.identity(), dismissing.presentation(), {}, std::nullopt,
                                 dismissing.search(), {CommandAction::OpenStore{}, true});
    catalog = {makeNavigationCommand("settings", CommandAction::OpenSettings{}), dismissing,
               makeNavigationCommand("store", CommandAction::OpenStore{}),
               makeNavigationCommand("camera", CommandAction::OpenCamera{}),
               makeNavigationCommand("store", CommandAction::OpenSchedule{})};
    // Three of the five commands qualify, in catalog order. Settings is left out, and the repeated
    // id "store" is not merged.
    EXPECT_EQ(coordinator.entryPointCommands(),
              (std::vector<Request::EntryPoint>{
                  {"store", "Title store"}, {"camera", "Title camera"}, {"store", "Title store"}}));

    coordinator.handle(Request::OpenEntryPoint{"store"});
    // The row is selected first and run second. Two commands share this id and the log holds only
    // ids, so the check does not tell which of them ran.
    EXPECT_EQ(log.back(), "run(store, , true)");
    EXPECT_EQ(log[log.size() - 2], "select(store)");

    // Three refusals with one message: a command that is in the catalog but not an entry point, an
    // id that is not in the catalog, and the excluded settings command.
    for (const auto* id : {"dismissing", "missing", "settings"}) {
        log.clear();
        coordinator.handle(Request::OpenEntryPoint{id});
        EXPECT_EQ(status.message(), "The configured hot corner command is unavailable.");
        EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const auto& line) { return line.starts_with("run"); }));
        // Puts the old text back, so each round has to set the message itself to pass.
        status.setMessage("Ready");
    }

    catalog = {makeNavigationCommand("settings", CommandAction::OpenSettings{})};
    EXPECT_TRUE(coordinator.entryPointCommands().empty());
}

TEST_F(PresentationFixture, TheNowPlayingRowLeadsOnlyOverAnEmptyHome) {
    struct Case {
        const char* name;
        std::function<void(PresentationHarness&)> arrange;
        bool prefers;
    };
    const auto tracking = makeNavigationCommand("tracking:1", CommandAction::Noop{""}, CommandCategory::tracking);
    // Text made only of spaces counts as an empty query, and an open tracking view still counts as
    // home. A detail, or a scope even without commands, does not.
    const Case cases[] = {
        {"empty home", [](PresentationHarness&) {}, true},
        {"spaces only", [](PresentationHarness& h) { h.query = "   "; }, true},
        {"tracking view", [&](PresentationHarness& h) { h.destinations.openTracking(tracking, std::nullopt); }, true},
        {"detail shown", [](PresentationHarness& h) { h.destinations.showDetail({.id = "d"}, std::nullopt); }, false},
        {"scope open",
         [](PresentationHarness& h) { h.session.open("S", {}, std::nullopt, std::nullopt, std::nullopt, {}); }, false},
        {"nothing playing", [](PresentationHarness& h) { h.mediaAvailable = false; }, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PresentationHarness harness;
        testCase.arrange(harness);
        harness.coordinator.handle(Request::LastScreen{});
        // Applying the media preference is the last step of a presentation, so the final log line
        // carries the decision.
        EXPECT_EQ(harness.log.back(), fmt::format("applyMedia({})", testCase.prefers));
    }
    // Uses the untouched fixture rather than a case harness, which pins the context the
    // coordinator builds for an empty home.
    coordinator.handle(Request::LastScreen{});
    EXPECT_EQ(mediaContext, (LauncherMediaSelectionContext{false, false, false, true}));
}

TEST_F(PresentationFixture, ResultsAreRecomputedOnlyWhenStaleOrTrackingsChanged) {
    // Rows are visible and no tracking changed, so the selection is synced and kept instead of
    // moving to the first row.
    coordinator.handle(Request::LastScreen{});
    EXPECT_TRUE(logged("syncSelection(false)"));

    log.clear();
    trackingsChange = true;
    session.open("Store", makeCommands("s", 2), std::nullopt, CommandAction::OpenStore{}, std::nullopt, {});
    // The total is larger than the two commands opened. The logged 30 shows that it comes from the
    // store scope and not from counting rows.
    env.store->setVisibleTotalCount(30);
    coordinator.handle(Request::LastScreen{});
    EXPECT_TRUE(logged("reloadSavedTrackings(false)"));
    EXPECT_TRUE(logged("refreshVisible(true, 30, false)"));

    // Clearing the log matters because the same line is expected again, this time caused by the
    // missing rows and not by a tracking change.
    log.clear();
    trackingsChange = false;
    hasVisibleCommands = false;
    coordinator.handle(Request::LastScreen{});
    EXPECT_TRUE(logged("refreshVisible(true, 30, false)"));
}

TEST_F(PresentationFixture, APresentedCameraFollowsThePanel) {
    cameraPresented = true;
    coordinator.handle(Request::LastScreen{});
    EXPECT_TRUE(logged("activateCamera"));
    // Dismissal goes straight to the lifecycle object, which turns the camera off through its own
    // callback without a request to the coordinator.
    lifecycle.dismiss();
    EXPECT_EQ(log.back(), "deactivateCamera");
    EXPECT_EQ(destinations.revision(), 1);
}

TEST_F(PresentationFixture, TheClipboardHistoryOpensFromHome) {
    openExtensionScope();
    // Drops the line from opening the extension scope. The first line left must then be the close
    // made by the clipboard request, before its own scope becomes active.
    log.clear();
    coordinator.presentClipboardHistory(clipboardContext);
    EXPECT_TRUE(session.isClipboardActive());
    EXPECT_EQ(log.front(), "closed");
}
