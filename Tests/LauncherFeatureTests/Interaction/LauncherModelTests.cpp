/*
 * Drives the assembled launcher model through the keys, shortcuts and presentation requests a user
 * would cause, and checks what ran, what was recorded and what stays on screen. Each test builds
 * the fixture, starts the model and lets the index load before typing, except where loading itself
 * is tested. Runs, file searches and a held index stay open until the test answers them, which
 * opens the gaps in which an early Return, a changed query or a hidden panel matters. The
 * catalogue and the flows have separate main queues, so a test advances the one whose timer it
 * waits for.
 */
#include "LauncherFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;
namespace Intent = LauncherKeyIntents;
namespace Selected = LauncherSelections;

TEST(LauncherModelTests, ATypedQueryRanksAndReturnRunsAndRecordsTheSelectedApplication) {
    LauncherFixture f;
    // Starting begins the load of the index and settling completes it; the status then counts the
    // fixture's three applications.
    f.model->start();
    f.catalogFixture.settle();
    EXPECT_EQ(f.flows.status.message(), "3 commands indexed");

    // "sa" matches Safari and Sage but not Terminal. The first result is selected without a key
    // press.
    f.type("sa");
    EXPECT_EQ(f.displayedIDs(), (std::vector<std::string>{"app:Safari", "app:Sage"}));
    EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:Safari"}));

    EXPECT_TRUE(f.press(Intent::MoveSelection{1}));
    EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:Sage"}));
    // Back up to the first row, so the Return below launches Safari.
    EXPECT_TRUE(f.press(Intent::MoveSelection{-1}));

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    EXPECT_EQ(f.dismissals, 1); // the launch dismisses the launcher before it runs
    ASSERT_EQ(f.flows.ranActions.size(), 1u);
    EXPECT_EQ(f.flows.ranActions[0],
              CommandAction(CommandAction::LaunchApplication{"/usr/share/applications/Safari.desktop"}));
    EXPECT_EQ(f.flows.status.message(), "Running Safari...");
    // The query enters the history as the run begins, while its completion is still pending. The
    // use of the command waits for the outcome.
    EXPECT_EQ(f.flows.history, std::vector<std::string>{"sa"});

    // An outcome without a failure counts as success.
    f.flows.pendingRuns[0](LauncherExecutionOutcome{});
    EXPECT_EQ(f.flows.used, std::vector<std::string>{"app:Safari"}); // a use once it ran
    EXPECT_EQ(f.flows.status.message(), "Done: Safari");
}

TEST(LauncherModelTests, KeysOpenAndCloseThePaletteAndRecallHistoryAtAnEmptyRoot) {
    LauncherFixture f;
    f.model->start();
    f.catalogFixture.settle();
    // Newest first, so one step up recalls "ter" and not "sa".
    f.flows.history = {"ter", "sa"};

    // Up on the top row of the empty root list recalls the newest query.
    EXPECT_TRUE(f.press(Intent::MoveSelection{-1}));
    EXPECT_EQ(f.search->query(), "ter");
    EXPECT_FALSE(f.selection.isNavigatingQueryHistory());

    f.type("sa");
    EXPECT_TRUE(f.press(Intent::OpenActions{}));
    EXPECT_EQ(f.menus.overlay(), LauncherOverlay::actions);
    // The command's own open action leads the list, ahead of the contextual "Show Details".
    EXPECT_EQ(f.menus.actions().front().id, "default:open");
    // With the palette open, Tab moves its selection. Escape then closes the palette alone, and
    // the launcher is not dismissed.
    EXPECT_TRUE(f.press(Intent::MoveFocus{false}));
    EXPECT_TRUE(f.press(Intent::Cancel{}));
    EXPECT_EQ(f.menus.overlay(), LauncherOverlay::none);
    EXPECT_EQ(f.dismissals, 0);

    EXPECT_FALSE(f.press(Intent::MediaPlayPause{})); // nothing plays: Space goes to the query field
    EXPECT_FALSE(f.press(Intent::Remove{}));         // no clipboard entry to remove
    // The palette is gone, so this second Escape reaches the root and dismisses, although "sa" is
    // still in the query field.
    EXPECT_TRUE(f.press(Intent::Cancel{}));
    EXPECT_EQ(f.dismissals, 1);

    EXPECT_TRUE(f.press(Intent::OpenSettings{}));
    EXPECT_EQ(f.flows.calls.back(), "settings");
}

TEST(LauncherModelTests, EscapeLeavesDocumentsAndResetsOnceTheLastDestinationCloses) {
    LauncherFixture f;
    f.model->start();
    f.catalogFixture.settle();
    // A tracked command is a destination on the path. Escape removes it, and because the path is
    // then empty, the launcher resets once.
    f.flows.destinations.openTracking(application("Parcel"), std::string("RR1"));
    EXPECT_TRUE(f.press(Intent::Cancel{}));
    EXPECT_TRUE(f.flows.destinations.state().path.empty());
    EXPECT_EQ(f.resets(), 1);

    f.flows.destinations.showDetail(CommandDetailDocument{.id = "d", .title = "Doc", .text = "body"}, std::nullopt);
    // Copy is taken because a detail document is open; the status names the document by its title.
    EXPECT_TRUE(f.press(Intent::Copy{}));
    EXPECT_EQ(f.flows.status.message(), "Copied Doc");
    EXPECT_FALSE(f.press(Intent::MoveSelection{1})); // arrows scroll the document
    EXPECT_TRUE(f.press(Intent::Cancel{}));
    EXPECT_FALSE(f.flows.destinations.detailDocument());
    EXPECT_EQ(f.resets(), 1); // closing a detail is not a back step

    f.model->stop();
    EXPECT_FALSE(f.model->eventRelay().isConnected());
    EXPECT_FALSE(f.search->hasLeadingMediaPlayback());
    // The overlay is opened directly on the session, then a close event is sent. With the model
    // connected it would close the palette, so its staying open proves that stop() cut the
    // connection.
    f.menus.openActions({LauncherAction{.id = "a", .commandAction = CommandAction::Noop{""}}});
    f.flows.flow->events().send(LauncherCommandFlowEvent::CloseActions{}); // nobody listens any more
    EXPECT_EQ(f.menus.overlay(), LauncherOverlay::actions);
}

TEST(LauncherModelTests, ShortcutsAndPaletteActionsRunForTheContextCommand) {
    LauncherFixture f;
    f.model->start();
    f.catalogFixture.settle();
    f.type("ter");
    ASSERT_EQ(f.displayedIDs(), std::vector<std::string>{"app:Terminal"});
    // Shortcuts and palette actions run for this command, so a missing one would make the checks
    // below meaningless.
    ASSERT_TRUE(f.model->commandInteraction().contextCommand());
    using Shortcut = LauncherKeyboardShortcut;
    const auto dismiss = [&] { ++f.dismissals; };

    // The factory's own action carries Return, which is no shortcut without a modifier.
    EXPECT_FALSE(f.model->performActionShortcut({Shortcut("Return")}, false, dismiss));
    EXPECT_TRUE(f.flows.ranActions.empty());

    // Built from an equal Terminal command; the front action is the one that opens it. Finishing
    // that run records a use.
    const auto openCommand = f.factory.actions(application("Terminal"), {}, std::nullopt).front();
    f.model->commandInteraction().executeAction(openCommand, dismiss);
    f.flows.pendingRuns.back()(LauncherExecutionOutcome{});
    EXPECT_EQ(f.flows.used, std::vector<std::string>{"app:Terminal"}); // its own action counts as a use
    const auto other = LauncherAction{.id = "x",
                                      .title = "Other",
                                      .shortcut = Shortcut("Cmd Shift O"),
                                      .commandAction = CommandAction::Noop{"other"}};
    // This action is not the command's own. It runs and finishes as the first did, but the count
    // of uses stays at 1 while the runs reach 2.
    f.model->commandInteraction().executeAction(other, dismiss);
    f.flows.pendingRuns.back()(LauncherExecutionOutcome{});
    EXPECT_EQ(f.flows.used.size(), 1u);
    EXPECT_EQ(f.flows.ranActions.size(), 2u);

    f.menus.openActions({other});
    // "Shift Cmd O" finds the action declared as "Cmd Shift O", so the order of modifiers doesn't
    // matter. The true argument marks a repeated key.
    EXPECT_TRUE(f.model->performActionShortcut({Shortcut("Shift Cmd O")}, true, dismiss));
    EXPECT_EQ(f.flows.ranActions.size(), 2u); // a held key is taken without running again
    EXPECT_TRUE(f.model->performActionShortcut({Shortcut("Shift Cmd O")}, false, dismiss));
    EXPECT_EQ(f.flows.ranActions.size(), 3u);
}

// A form's first action is Return's; Ctrl+K lists them all and each one's own
// shortcut runs it from the form, while the keys that type stay in its fields.
TEST(LauncherModelTests, EveryActionOfAFormIsReachableFromTheKeyboard) {
    LauncherFixture f;
    f.model->start();
    f.catalogFixture.settle();
    using Shortcut = LauncherKeyboardShortcut;
    // Runtime requests are recorded by action name in ranRuntimeActions, apart from the commands
    // in ranActions.
    const auto runtime = [](std::string action) {
        return CommandAction(ExtensionRuntimeRequest{.runtimeID = "js", .action = std::move(action)});
    };
    // The first action does the same as the form's submit action. "Letter" has a shortcut whose
    // single modifier is Shift, which also types a capital letter.
    const std::vector<LauncherAction> actions = {
        {.id = "generate",
         .title = "Generate",
         .shortcut = Shortcut("Cmd Return"),
         .commandAction = runtime("generate")},
        {.id = "copy", .title = "Copy Code", .shortcut = Shortcut("Shift Cmd C"), .commandAction = runtime("copy")},
        {.id = "letter", .title = "Letter", .shortcut = Shortcut("Shift A"), .commandAction = runtime("letter")},
    };
    f.flows.destinations.showForm(CommandFormDocument{.id = "code",
                                                      .fields = {{.id = "length"}},
                                                      .submitTitle = "Generate",
                                                      .submitAction = runtime("generate"),
                                                      .actions = actions},
                                  {{"length", "12"}}, std::nullopt);
    const auto dismiss = [&] { ++f.dismissals; };

    // The palette must list the form's own actions in their order, not those of the command
    // selected in the list behind it.
    EXPECT_TRUE(f.press(LauncherKeyIntents::OpenActions{}));
    EXPECT_EQ(f.menus.overlay(), LauncherOverlay::actions);
    EXPECT_EQ(f.menus.actions(), actions);
    EXPECT_TRUE(f.press(LauncherKeyIntents::Cancel{}));
    EXPECT_EQ(f.menus.overlay(), LauncherOverlay::none) << "Escape closes the palette, not the form";

    // The refusal matters: returning true would swallow the key and the field would never get its
    // letter.
    EXPECT_FALSE(f.model->performActionShortcut({Shortcut("Shift A")}, false, dismiss)) << "Shift+A types";
    EXPECT_TRUE(f.model->performActionShortcut({Shortcut("Shift Cmd C")}, false, dismiss));
    EXPECT_TRUE(f.model->performActionShortcut({Shortcut("Cmd Return")}, false, dismiss));
    EXPECT_TRUE(f.press(LauncherKeyIntents::Confirm{}));
    // In order: Shift+Cmd+C runs "copy", Cmd+Return runs "generate", and plain Return submits the
    // form, which is "generate" again. "letter" is absent because its key was left to the field.
    EXPECT_EQ(f.flows.ranRuntimeActions, (std::vector<std::string>{"copy", "generate", "generate"}));
    EXPECT_TRUE(f.flows.destinations.formDocument()) << "the form stays while its actions run";
}

// In the palette a plain Space is its shortcut only while the filter is empty; typed
// after text it belongs to the filter. Keys with modifiers stay shortcuts.
TEST(LauncherModelTests, SpaceInThePaletteIsTextOnceTheFilterHasText) {
    using Shortcut = LauncherKeyboardShortcut;
    // runs is the expected return value and also decides the number of runs. A Space that belongs
    // to the filter has to be reported as not taken.
    struct Case {
        const char* filter;
        const char* keyName;
        Shortcut key;
        bool runs;
    };
    const std::vector<Case> cases = {
        {"", "Space", Shortcut("Space"), true},
        {"copy", "Space", Shortcut("Space"), false},
        {"copy", "Cmd C", Shortcut("Cmd C"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " + " + c.keyName);
        // A fresh launcher for each row, so neither the filter text nor a recorded run carries
        // over to the next one.
        LauncherFixture f;
        f.model->start();
        f.catalogFixture.settle();
        const auto dismiss = [&] { ++f.dismissals; };
        f.menus.openActions({
            LauncherAction{.id = "look",
                           .title = "Quick Look",
                           .shortcut = Shortcut("Space"),
                           .commandAction = CommandAction::Noop{"look"}},
            LauncherAction{.id = "copy",
                           .title = "Copy Path",
                           .shortcut = Shortcut("Cmd C"),
                           .commandAction = CommandAction::Noop{"copy"}},
        });
        f.menus.setActionQuery(c.filter);

        // With "copy" as the filter, Space returns false and runs nothing, while Cmd+C still runs
        // "Copy Path".
        EXPECT_EQ(f.model->performActionShortcut({c.key}, false, dismiss), c.runs);
        EXPECT_EQ(f.flows.ranActions.size(), c.runs ? 1u : 0u);
    }
}

TEST(LauncherModelTests, RunningFeedbackFollowsAProcessToItsEndAndGoesOnItsTimer) {
    LauncherFixture f;
    // Has to be added before start(), which loads the index from this list. Unlike the
    // applications it launches a process.
    f.catalogFixture.applications.push_back(LauncherCommand(
        LauncherCommandIdentity("script:build", CommandCategory::system), {.title = "Build"}, {}, std::nullopt,
        LauncherCommandSearchMetadata({}, 0), {ProcessLaunch{"/usr/bin/make", {}, std::nullopt}, false}));
    f.model->start();
    f.catalogFixture.settle();
    f.type("build");
    // "build" matches the added script, so index 0, the first visible row, is that command.
    EXPECT_TRUE(f.press(Intent::ExecuteVisibleCommand{0}));
    ASSERT_TRUE(f.flows.feedback.feedback());
    EXPECT_EQ(f.flows.feedback.feedback()->title, "Running Build");
    EXPECT_EQ(f.flows.status.message(), "Running Build...");

    // The failure turns the running feedback into a failed one and also opens a detail document
    // titled after the command.
    f.flows.pendingRuns[0](LauncherExecutionOutcome::failed("Command failed with status 2: /usr/bin/make\nno rule"));
    EXPECT_EQ(f.flows.feedback.feedback()->phase, CommandExecutionFeedback::Phase::failure);
    EXPECT_EQ(f.flows.destinations.detailDocument()->title, "Build");
    // The feedback lasts 4,500 ms: it is still there after 4,400 and gone 100 ms later. The timer
    // runs on the flows' queue, so advancing the catalogue's queue would not end it.
    f.flows.main.advance(4400ms);
    EXPECT_TRUE(f.flows.feedback.feedback());
    f.flows.main.advance(100ms);
    EXPECT_FALSE(f.flows.feedback.feedback());
}

TEST(LauncherModelTests, AFailureToldInAHeadsUpLeavesNothingForTheNextOpening) {
    LauncherFixture f;
    f.model->start();
    f.catalogFixture.settle();
    f.type("sa");
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    ASSERT_EQ(f.dismissals, 1);
    // Has to come before the failure is delivered. With the panel hidden there is no screen to
    // show it on, so it goes to the heads-up message.
    f.model->handlePanelHidden(); // the panel goes as the launch dismisses it

    f.flows.pendingRuns[0](LauncherExecutionOutcome::failed("Could not start Safari. The program was not found."));
    // The exact list also shows that hiding the panel caused no reset, as "clear file search" is
    // not in it.
    EXPECT_EQ(f.flows.calls, std::vector<std::string>{"hud Safari"});

    // Shown again: the launcher as it would be had the run not failed, not the failure a second time.
    f.model->handlePresentationRequest(LauncherPresentationRequest::Standard{});
    f.catalogFixture.settle();
    EXPECT_FALSE(f.flows.destinations.detailDocument());
    EXPECT_EQ(f.flows.status.message(), "");
    EXPECT_FALSE(f.flows.feedback.feedback());
    EXPECT_EQ(f.displayedIDs(), (std::vector<std::string>{"app:Safari", "app:Sage", "app:Terminal"}));
}

TEST(LauncherModelTests, PresentationRequestsKeepOrResetTheLastScreen) {
    LauncherFixture f;
    f.model->start();
    f.catalogFixture.settle();

    // Left at the list with a typed query: the next standard showing starts at home.
    f.type("ter");
    // Left open on purpose: the request has to close this menu as well as clear the query.
    f.menus.openSystemMenu();
    f.model->handlePresentationRequest(LauncherPresentationRequest::Standard{});
    f.catalogFixture.settle();
    EXPECT_EQ(f.search->query(), "");
    EXPECT_FALSE(f.menus.isSystemMenuOpen());
    EXPECT_EQ(f.displayedIDs(), (std::vector<std::string>{"app:Safari", "app:Sage", "app:Terminal"}));
    // The selection returns to the top row; "ter" had left Terminal as the one result.
    EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:Safari"}));

    // Left inside a document: kept, unless a reset was asked for; the last screen
    // keeps it anyway and forgets the request.
    const CommandDetailDocument document{.id = "d", .title = "Doc", .text = "body"};
    f.flows.destinations.showDetail(document, std::nullopt);
    f.model->handlePresentationRequest(LauncherPresentationRequest::Standard{});
    EXPECT_TRUE(f.flows.destinations.detailDocument());
    // The request is kept as a flag until the next presentation. LastScreen drops the flag without
    // acting on it, so it has to be set again for Standard to close the document.
    f.model->resetOnNextPresentation();
    f.model->handlePresentationRequest(LauncherPresentationRequest::LastScreen{});
    EXPECT_TRUE(f.flows.destinations.detailDocument());
    EXPECT_FALSE(f.model->presentationSession().shouldResetOnNextPresentation());
    f.model->resetOnNextPresentation();
    f.model->handlePresentationRequest(LauncherPresentationRequest::Standard{});
    EXPECT_FALSE(f.flows.destinations.detailDocument());

    // Safari is in the index, but being found is not enough to be opened this way. The status
    // explains the refusal and nothing runs.
    f.model->handlePresentationRequest(LauncherPresentationRequest::OpenEntryPoint{"app:Safari"});
    EXPECT_EQ(f.flows.status.message(), "The configured hot corner command is unavailable.");
    EXPECT_TRUE(f.flows.ranActions.empty()); // an application is no entry point
}

TEST(LauncherModelTests, TheClipboardHistoryOpensOverHomeOrFromTheRootListOnly) {
    LauncherFixture f;
    // Added before start() so that the index has a command which can serve as an entry point; the
    // three applications are not listed as such.
    f.catalogFixture.applications.push_back(LauncherCommand(
        LauncherCommandIdentity("clipboard:open", CommandCategory::clipboard), {.title = "Clipboard History"}, {},
        std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::OpenClipboardHistory{}, false}));
    f.model->start();
    f.catalogFixture.settle();
    EXPECT_EQ(f.model->entryPointCommands(),
              (std::vector<LauncherPresentationRequest::EntryPoint>{{"clipboard:open", "Clipboard History"}}));

    f.flows.destinations.showDetail(CommandDetailDocument{.id = "d", .title = "Doc"}, std::nullopt);
    f.model->openClipboardHistory();
    EXPECT_FALSE(f.flows.scope.isOpen()); // the hot key does nothing over a document

    // Puts text in the query while the document is still open, so the empty query below is the
    // work of presentClipboardHistory().
    f.type("sa");
    // Unlike openClipboardHistory(), this call doesn't stop at an open document: it closes it,
    // clears the query and opens the clipboard scope over home.
    f.model->presentClipboardHistory();
    EXPECT_TRUE(f.flows.scope.isClipboardActive());
    EXPECT_FALSE(f.flows.destinations.detailDocument());
    EXPECT_EQ(f.search->query(), "");
    // An open scope means the list on screen is no longer the root list.
    EXPECT_FALSE(f.model->isRootCommandListActive());

    f.menus.openActions({LauncherAction{.id = "a", .commandAction = CommandAction::Noop{""}}});
    // Hiding the panel closes the palette, so it isn't still open at the next showing. The Home
    // request then closes the scope too.
    f.model->handlePanelHidden();
    EXPECT_EQ(f.menus.overlay(), LauncherOverlay::none);
    f.model->handlePresentationRequest(LauncherPresentationRequest::Home{});
    EXPECT_FALSE(f.flows.scope.isOpen());
    EXPECT_TRUE(f.model->isRootCommandListActive());
}

TEST(LauncherModelTests, ReturnOrADigitRightAfterTypingRunsTheTopResultOfTheTypedText) {
    // Each key is tried at both stages of an unfinished search, since the two are pending in
    // different places.
    struct Case {
        std::string name;
        LauncherKeyIntent intent;
        std::chrono::milliseconds pause; // 20 ms: still debouncing; 55 ms: ranking off the main thread
    };
    const std::vector<Case> cases{
        {"Return while debouncing", Intent::Confirm{}, 20ms},
        {"Return while ranking", Intent::Confirm{}, 55ms},
        {"digit while debouncing", Intent::ExecuteVisibleCommand{0}, 20ms},
        {"digit while ranking", Intent::ExecuteVisibleCommand{0}, 55ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture f;
        f.model->start();
        f.catalogFixture.settle();
        // Safari is selected before typing. A key that used the list as it stands would launch
        // Safari, so the launch of Terminal below shows the typed text was used.
        ASSERT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:Safari"}));

        f.typeQuickly("ter", c.pause);
        // The clock isn't advanced between this key and the check for the run, so the key itself
        // has to bring the ranking up to date first.
        EXPECT_TRUE(f.press(c.intent));
        ASSERT_EQ(f.flows.ranActions.size(), 1u);
        EXPECT_EQ(f.flows.ranActions[0],
                  CommandAction(CommandAction::LaunchApplication{"/usr/share/applications/Terminal.desktop"}));
        f.flows.pendingRuns.back()(LauncherExecutionOutcome{});
        EXPECT_EQ(f.flows.used, std::vector<std::string>{"app:Terminal"}); // only what ran is a use
        EXPECT_EQ(f.flows.history, std::vector<std::string>{"ter"});

        f.catalogFixture.settle(); // the replaced debounce or ranking changes nothing later
        EXPECT_EQ(f.displayedIDs(), std::vector<std::string>{"app:Terminal"});
        EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:Terminal"}));
        // Settling must not run the command a second time.
        EXPECT_EQ(f.flows.ranActions.size(), 1u);
    }
}

TEST(LauncherModelTests, ShortcutsAndThePaletteRightAfterTypingServeTheTypedText) {
    LauncherFixture f;
    f.model->start();
    f.catalogFixture.settle();
    const auto dismiss = [&] { ++f.dismissals; };

    // A plain typed key is no shortcut: it leaves the debounce alone.
    f.typeQuickly("t", 20ms);
    // False sends the key on to the query field. The list still shows all three applications for
    // "t", which proves the pending ranking was not forced.
    EXPECT_FALSE(f.model->performActionShortcut({LauncherKeyboardShortcut("Space")}, false, dismiss));
    EXPECT_EQ(f.displayedIDs(), (std::vector<std::string>{"app:Safari", "app:Sage", "app:Terminal"}));

    f.typeQuickly("ter", 20ms);
    // Cmd+D has a modifier, so it counts as a shortcut and brings the list up to date first.
    // Terminal becomes the selection, and the details action runs for it and not for Safari.
    EXPECT_TRUE(f.model->performActionShortcut({LauncherKeyboardShortcut("Cmd D")}, false, dismiss));
    EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:Terminal"}));
    ASSERT_EQ(f.flows.ranActions.size(), 1u);
    EXPECT_EQ(f.flows.ranActions[0], CommandAction(CommandAction::Noop{"details"}));

    // "sag" matches Sage but not Safari, so the palette's title tells whether it opened for the
    // new text or the old list.
    f.typeQuickly("sag", 20ms);
    EXPECT_TRUE(f.press(Intent::MoveFocus{false})); // Tab opens the palette
    EXPECT_EQ(f.model->stateProjection().actionPaletteContextTitle(), "Sage");

    // The palette's filter applies at once: Return runs the filtered top action.
    f.menus.setActionQuery("details");
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    ASSERT_EQ(f.flows.ranActions.size(), 2u);
    EXPECT_EQ(f.flows.ranActions[1], CommandAction(CommandAction::Noop{"details"}));
    EXPECT_TRUE(f.flows.used.empty()); // not a command's own action: no use recorded
}

TEST(LauncherModelTests, ReturnBeforeTheFileResultsRunsTheFirstOfThemOnceThereAndOnlyForTheTypedText) {
    // Files are opened by path and have their own category. They reach the list through the file
    // search's completion, not through the index.
    const auto file = [](const std::string& name) {
        return LauncherCommand(LauncherCommandIdentity("file:/home/" + name, CommandCategory::fileSearch),
                               {.title = name}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
                               {CommandAction::OpenPath{"/home/" + name}, true});
    };
    // meanwhile happens after Return and before the results. ran is what may have run by the end;
    // an empty list means the Return was given up.
    struct Case {
        std::string name;
        std::function<void(LauncherFixture&)> meanwhile; // between Return and the results
        std::vector<LauncherCommand> results;
        std::vector<CommandAction> ran;
    };
    const std::vector<Case> cases{
        {"the results arrive",
         [](LauncherFixture&) {},
         {file("report.txt"), file("report-old.txt")},
         {CommandAction::OpenPath{"/home/report.txt"}}},
        {"Return pressed again",
         [](LauncherFixture& f) { EXPECT_TRUE(f.press(Intent::Confirm{})); },
         {file("report.txt")},
         {CommandAction::OpenPath{"/home/report.txt"}}},
        {"the query changed", [](LauncherFixture& f) { f.typeQuickly("reports", 20ms); }, {file("report.txt")}, {}},
        {"the panel hid", [](LauncherFixture& f) { f.model->handlePanelHidden(); }, {file("report.txt")}, {}},
        {"no file matched", [](LauncherFixture&) {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture f;
        f.model->start();
        f.catalogFixture.settle();

        f.typeQuickly("report", 20ms); // no command has it
        // The key is taken although there is no result yet: the Return is remembered for the text
        // "report".
        EXPECT_TRUE(f.press(Intent::Confirm{}));
        EXPECT_TRUE(f.flows.ranActions.empty());
        c.meanwhile(f);
        // Adds up to 200 ms since the last text, counting the 20 ms pause. In the case with
        // "reports" the second pause counts from the new text, so its search has started as well.
        f.catalogFixture.main.advance(180ms); // the file search of the last text starts
        auto& searches = f.catalogFixture.fileSearch->calls;
        ASSERT_FALSE(searches.empty());
        // The last call belongs to the text typed last. The test plays the search and hands over
        // its results.
        searches.back().completion(c.results);
        f.catalogFixture.settle();

        // A second Return for the same text doesn't queue a second run. A changed query, a hidden
        // panel or an empty result leaves nothing run, even if "report.txt" arrives.
        EXPECT_EQ(f.flows.ranActions, c.ran);
        // Each run dismisses the launcher once, so a dropped Return must leave it open.
        EXPECT_EQ(f.dismissals, static_cast<int>(c.ran.size()));
        if (!c.results.empty() && c.ran.empty()) {
            // The list shows the results; nothing ran for a Return the user no longer waits on.
            EXPECT_FALSE(f.displayedIDs().empty());
        }
    }
}

// Started, and at once a name typed and Return while the index still loads: the Return
// waits for the index and runs the first result of what was typed.
TEST(LauncherModelTests, ReturnWhileTheIndexLoadsRunsTheFirstResultOnceItIsIn) {
    struct Case {
        std::string name;
        std::function<void(LauncherFixture&)> meanwhile; // between Return and the index
        std::vector<CommandAction> ran;
    };
    const std::vector<Case> cases{
        {"the index comes in",
         [](LauncherFixture&) {},
         {CommandAction::LaunchApplication{"/usr/share/applications/Safari.desktop"}}},
        {"the query changed", [](LauncherFixture& f) { f.typeQuickly("ter", 20ms); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture f;
        // Advancing first lets the search for the last text start, so the loop can answer it;
        // settling then brings the empty results in. Calls without a completion are skipped.
        const auto answerFileSearches = [&f] { // nothing found on disk
            f.catalogFixture.main.advance(180ms);
            for (auto& search : f.catalogFixture.fileSearch->calls) {
                if (search.completion) {
                    search.completion({});
                }
            }
            f.catalogFixture.settle();
        };
        // Must be set before start(), so that the fixture keeps the index's completion in
        // heldIndex instead of calling it.
        f.catalogFixture.holdsIndex = true;
        f.model->start();
        f.type("sa");
        // With the file search answered, the index is the one thing the Return can still be
        // waiting for.
        answerFileSearches();
        ASSERT_TRUE(f.catalogFixture.heldIndex) << "the index is still loading";
        EXPECT_TRUE(f.displayedIDs().empty());
        // Taken but not run: the list is empty, and the Return is kept for "sa".
        EXPECT_TRUE(f.press(Intent::Confirm{}));
        EXPECT_TRUE(f.flows.ranActions.empty());
        c.meanwhile(f);

        // Delivers the three applications late. Those matching "sa" are Safari and Sage, and the
        // remembered Return runs the first.
        f.catalogFixture.heldIndex(f.catalogFixture.applications);
        f.catalogFixture.settle();
        // Answers searches that started in the meantime, such as the one for "ter", so no open
        // file search can hide a late run.
        answerFileSearches();

        // In the second case Terminal is now a result for "ter", but the Return was given for "sa"
        // and must not launch it.
        EXPECT_EQ(f.flows.ranActions, c.ran);
        EXPECT_EQ(f.dismissals, static_cast<int>(c.ran.size()));
    }
}
