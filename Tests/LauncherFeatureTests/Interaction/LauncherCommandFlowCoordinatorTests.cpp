/*
 * Drives the launcher's command flow from a chosen command, palette action, form or account panel
 * to its effects. The fixture parks the completions of started runs in pendingRuns and records
 * what the flow does in lists such as calls, used, history and flowEvents. A test triggers the
 * flow, checks what happens while the run is still open, then answers the run and checks what the
 * outcome changed. Later tests cover forms that sync before they are sent, details that ask for a
 * confirmation, and cancelling.
 */
#include "FlowFixture.hpp"

#include "CommandFixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

// The panel stays open unless a test passes true for dismisses.
LauncherAction paletteAction(std::string id, CommandAction action, std::string title, bool dismisses = false) {
    return LauncherAction{.id = std::move(id),
                          .title = std::move(title),
                          .commandAction = std::move(action),
                          .dismissesLauncher = dismisses};
}

// A command whose usage must not be tracked, so its runs may not show up in the fixture's used
// list.
LauncherCommand excluded(const std::string& id) {
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::system, std::nullopt, std::nullopt,
                                                   std::nullopt, LauncherCommandUsageTrackingPolicy::excluded),
                           {.title = id}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::Noop{"x"}});
}

// The requests of the runs that finished, watched on their way to the flow.
std::shared_ptr<std::vector<LauncherAsyncExecutionRequest>> watchFinishedRuns(FlowFixture& f) {
    // Shared by the handler, which lives on in the session, and the test, whose own pointer goes
    // away before the fixture does.
    auto finished = std::make_shared<std::vector<LauncherAsyncExecutionRequest>>();
    auto& session = f.orchestrator->session();
    // The present handler is copied before the assignment replaces it. Without the forward call
    // the flow would no longer receive outcomes, and status, feedback and uses would stop
    // changing. Runs that finished before this point are not seen.
    session.onEvent = [finished, forward = session.onEvent](const LauncherAsyncExecutionEvent& event) {
        if (const auto* completed = event.as<LauncherAsyncExecutionEvent::Completed>()) {
            finished->push_back(completed->request);
        }
        forward(event);
    };
    return finished;
}

} // namespace

TEST(LauncherCommandFlowCoordinatorTests, ReturnRecordsThenRunsWithStatusFeedbackAndDismissalFirst) {
    FlowFixture f;
    std::vector<std::string> order;
    // Drops the events from building the fixture, so that the comparison below sees those of this
    // run alone.
    f.flowEvents.clear();
    const auto command = makeCommandOfCategory("build", CommandCategory::system,
                                               ProcessLaunch{"/usr/bin/make", {}, std::nullopt}, true, "Build");
    // The callback writes down how many actions had run when it was called. A 0 proves that the
    // launcher was dismissed before the action reached its runner.
    f.flow->execute(command, {}, f.rootContext("bu"),
                    [&] { order.push_back("dismissed before run " + std::to_string(f.ranActions.size())); });

    EXPECT_EQ(order, std::vector<std::string>{"dismissed before run 0"});
    EXPECT_EQ(f.flowEvents, std::vector<std::string>{"closeActions"});
    // The typed query enters the history when the run starts, whereas the use of the command waits
    // for the outcome.
    EXPECT_EQ(f.history, std::vector<std::string>{"bu"});
    EXPECT_EQ(f.status.message(), "Running Build...");
    ASSERT_TRUE(f.feedback.feedback());
    EXPECT_EQ(f.feedback.feedback()->title, "Running Build");

    // The outcome comes back through the applier: the use, finished feedback, then gone on the timer.
    f.pendingRuns[0](LauncherExecutionOutcome{.message = "Built"});
    EXPECT_EQ(f.used, std::vector<std::string>{"build"});
    EXPECT_EQ(f.status.message(), "Built");
    EXPECT_EQ(f.feedback.feedback()->phase, CommandExecutionFeedback::Phase::success);
    f.main.advance(2200ms);
    EXPECT_FALSE(f.feedback.feedback());
}

TEST(LauncherCommandFlowCoordinatorTests, ARunThatFailsAfterTheLauncherClosedIsToldInAHeadsUpMessage) {
    // The bool tells whether running the command may close the panel: true here, false for the
    // command below.
    const auto xterm = makeCommandOfCategory("xterm.desktop", CommandCategory::applications,
                                             CommandAction::LaunchApplication{"/apps/xterm.desktop"}, true, "XTerm");
    const auto staysOpen =
        makeCommandOfCategory("build", CommandCategory::system, ProcessLaunch{"/usr/bin/make", {}, {}}, false, "Build");
    struct Case {
        std::function<void(FlowFixture&)> run;
        // Compared with the complete list of calls, so an empty list means that no heads-up
        // message was shown and nothing else was called either.
        std::vector<std::string> headsUps;
    };
    const std::vector<Case> cases = {
        {[&](FlowFixture& f) { f.flow->execute(xterm, {}, f.rootContext("xt"), f.hidePanel()); }, {"hud XTerm"}},
        {[&](FlowFixture& f) {
             // The message is titled after the command, "XTerm", and not after the palette action,
             // "Open".
             f.flow->executeAction(paletteAction("open", CommandAction::OpenPath{"/a.xyz"}, "Open", true), xterm,
                                   f.rootContext("xt"), false, f.hidePanel());
         },
         {"hud XTerm"}},
        // Nothing closes without a dismissal to call, or for a command that keeps the panel.
        {[&](FlowFixture& f) { f.flow->execute(xterm, {}, f.rootContext("xt"), nullptr); }, {}},
        {[&](FlowFixture& f) { f.flow->execute(staysOpen, {}, f.rootContext("bu"), f.hidePanel()); }, {}},
        // The panel went while the run ran, as an extension that closes it does.
        {[&](FlowFixture& f) {
             f.flow->execute(staysOpen, {}, f.rootContext("bu"), f.hidePanel());
             // The panel is reported hidden after the run has started and before it is answered,
             // so the flow has to look at whether it is shown when the failure arrives, not when
             // the run began.
             f.flow->setLauncherShown(false);
         },
         {"hud Build"}},
    };
    for (const auto& c : cases) {
        FlowFixture f;
        c.run(f);
        ASSERT_EQ(f.pendingRuns.size(), 1U);
        // The text is the same in each case, even for Build, so the title in the heads-up message
        // can come from nowhere but the command.
        f.pendingRuns[0](
            LauncherExecutionOutcome::failed("Could not start XTerm. The program \"xterm\" was not found."));
        EXPECT_EQ(f.calls, c.headsUps);
        // The panel keeps the failure only when it tells it.
        EXPECT_EQ(f.status.message(),
                  c.headsUps.empty() ? "Could not start XTerm. The program \"xterm\" was not found." : "");
    }
}

TEST(LauncherCommandFlowCoordinatorTests, RecordsOnlyWhatTheRulesAllow) {
    FlowFixture f;
    // Refreshing the index goes to the fixture as a plain call and leaves no query in the history.
    f.flow->execute(makeCommandOfCategory("refresh", CommandCategory::system, CommandAction::RefreshIndex{}), {},
                    f.rootContext(), nullptr);
    EXPECT_EQ(f.calls, std::vector<std::string>{"refresh index"});
    EXPECT_TRUE(f.history.empty());

    auto inScope = f.rootContext("in scope");
    // Outside the root command list a query is not remembered, but the command still counts as
    // used once its run succeeds.
    inScope.isRootCommandListActive = false;
    f.flow->execute(makeCommandOfCategory("a"), {}, inScope, nullptr);
    f.pendingRuns.back()(LauncherExecutionOutcome{});
    EXPECT_TRUE(f.history.empty());
    EXPECT_EQ(f.used, std::vector<std::string>{"a"});

    f.flow->execute(excluded("secret"), {}, f.rootContext(), nullptr);
    // The true asks for the command's use to be counted, as for its own action; the excluded
    // policy overrules it.
    f.flow->executeAction(paletteAction("p", CommandAction::Noop{"x"}, "P"), excluded("secret"), f.rootContext(), true,
                          nullptr);
    // Starts at 1 because the run at index 0, that of command "a", was answered above.
    for (std::size_t run = 1; run < f.pendingRuns.size(); ++run) {
        f.pendingRuns[run](LauncherExecutionOutcome{});
    }
    EXPECT_EQ(f.used, std::vector<std::string>{"a"});
}

// A program that could not start was not used: it must not come back as a suggestion.
TEST(LauncherCommandFlowCoordinatorTests, AUseCountsOnlyOnceItsRunHasNotFailed) {
    using Phase = CommandExecutionFeedback::Phase;
    const auto xterm = makeCommandOfCategory("xterm.desktop", CommandCategory::applications,
                                             CommandAction::LaunchApplication{"/apps/xterm.desktop"}, true, "XTerm");
    const auto returnOn = [&](FlowFixture& f) { f.flow->execute(xterm, {}, f.rootContext("xt"), f.hidePanel()); };
    const auto ownAction = [&](FlowFixture& f) {
        // Passes the command's own action together with true, so running it from the palette
        // counts like pressing Return.
        f.flow->executeAction(paletteAction("open", xterm.execution().action, "Open", true), xterm, f.rootContext("xt"),
                              true, f.hidePanel());
    };
    const auto failed = LauncherExecutionOutcome::failed("Could not start XTerm: xterm is not installed.");
    struct Case {
        std::string name;
        std::function<void(FlowFixture&)> run;
        LauncherExecutionOutcome outcome;
        std::vector<std::string> used;
    };
    // The third case has a message and no failure, just a failed phase as a runtime may report it.
    // That alone is enough to keep the command out of the used list.
    const std::vector<Case> cases = {
        {"Return, failed", returnOn, failed, {}},
        {"Return, ran", returnOn, LauncherExecutionOutcome{}, {"xterm.desktop"}},
        {"Return, a runtime's failed phase",
         returnOn,
         LauncherExecutionOutcome{.message = "Nope", .feedbackPhase = Phase::failure},
         {}},
        {"its own palette action, failed", ownAction, failed, {}},
        {"its own palette action, ran", ownAction, LauncherExecutionOutcome{}, {"xterm.desktop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowFixture f;
        c.run(f);
        // Checked before the answer: a use noted at the start would already be in the list,
        // whatever the outcome says later.
        EXPECT_TRUE(f.used.empty()) << "nothing counts while it runs";
        ASSERT_EQ(f.pendingRuns.size(), 1U);
        f.pendingRuns[0](c.outcome);
        EXPECT_EQ(f.used, c.used);
    }
}

TEST(LauncherCommandFlowCoordinatorTests, AChoiceWithoutAnOutcomeOfItsOwnCountsAsItIsHandedOn) {
    FlowFixture f;
    // Closing a scope starts no run, so there is no outcome to wait for. The use is counted at
    // once, next to the query "ba" in the history.
    f.flow->execute(makeCommandOfCategory("back", CommandCategory::system, CommandAction::CloseCommandScope{}), {},
                    f.rootContext("ba"), nullptr);
    EXPECT_TRUE(f.pendingRuns.empty());
    EXPECT_EQ(f.used, std::vector<std::string>{"back"});
    EXPECT_EQ(f.history, std::vector<std::string>{"ba"});
}

TEST(LauncherCommandFlowCoordinatorTests, InlineArgumentsTurnIntoTheSubmittedAction) {
    FlowFixture f;
    // The value entered for "search:query" reaches the runner inside the action: "cats" becomes
    // Noop "search with cats".
    f.flow->execute(makeCommandOfCategory("search"), {{"search:query", "cats"}}, f.rootContext(), nullptr);
    ASSERT_EQ(f.ranActions.size(), 1u);
    EXPECT_EQ(f.ranActions[0], CommandAction(CommandAction::Noop{"search with cats"}));
}

TEST(LauncherCommandFlowCoordinatorTests, LocalPaletteActionsFinishOnTheSpotWithTheirStatus) {
    FlowFixture f;
    int dismissals = 0;
    const auto dismiss = [&] { ++dismissals; };
    // Removing a suggestion needs no runner, so the status is set before executeAction returns.
    // Without a text of its own it reads "Done: " and the action's title.
    f.flow->executeAction(paletteAction("s", CommandAction::RemoveSuggestion{"k"}, "Remove Suggestion", true),
                          makeCommandOfCategory("a"), f.rootContext(), false, dismiss);
    EXPECT_EQ(f.status.message(), "Done: Remove Suggestion");
    EXPECT_EQ(dismissals, 1);

    // Removing a clipboard item brings its own status text in place of "Done: Remove".
    f.flow->executeAction(paletteAction("c", CommandAction::RemoveClipboardHistoryItem{"7"}, "Remove"),
                          makeCommandOfCategory("a"), f.rootContext("q"), false, nullptr);
    EXPECT_EQ(f.status.message(), "Removed clipboard item");
    // From here the clipboard scope counts as showing, so the next removal must leave the root
    // list alone.
    f.clipboardScopeShowing = true;
    f.flow->executeAction(paletteAction("c", CommandAction::RemoveClipboardHistoryItem{"8"}, "Remove"),
                          makeCommandOfCategory("a"), f.rootContext("q"), false, nullptr);
    // A palette action can run without a command behind it.
    f.flow->executeAction(paletteAction("o", CommandAction::OpenSettings{}, "Settings"), std::nullopt, f.rootContext(),
                          false, nullptr);
    EXPECT_EQ(f.status.message(), "Done: Settings");
    EXPECT_EQ(f.calls, (std::vector<std::string>{"forget k", "remove clipboard 7 for 'q'", "remove clipboard 8 for 'q'",
                                                 "settings"}));
    // Only the removal outside the clipboard scope refreshed the root list.
    EXPECT_EQ(std::count(f.flowEvents.begin(), f.flowEvents.end(), "refresh first"), 1);
    EXPECT_EQ(std::count(f.flowEvents.begin(), f.flowEvents.end(), "sync first"), 1);
    // None of the four actions reached the runner; the flow dealt with them itself.
    EXPECT_TRUE(f.ranActions.empty());
}

TEST(LauncherCommandFlowCoordinatorTests, AFormSubmittedDuringASyncIsSentOnceAfterIt) {
    FlowFixture f;
    // Holds the completions of the form syncs, so that the test can submit while a sync is still
    // open.
    std::vector<LauncherFormInteractionModel::UpdateCompletion> syncs;
    // A flow whose form syncs wait for the test.
    f.flow = f.makeFlow([&](const CommandFormDocument&, const LauncherFieldValues&, const CancellationToken&,
                            auto done) { syncs.push_back(std::move(done)); });
    f.destinations.showForm(CommandFormDocument{.id = "f",
                                                .fields = {{.id = "name"}},
                                                .submitTitle = "Save",
                                                .submitAction = CommandAction::Noop{"save"},
                                                .changeAction = CommandAction::Noop{"changed"}},
                            {}, std::nullopt);
    // The form has a changeAction, so changing a value starts a sync, which stays open until
    // syncs[0] is called.
    f.flow->setFormValue("A", "name");
    int first = 0;
    int second = 0;
    // Two submissions arrive during the same sync. They must end up as a single run, or the form
    // would be saved twice.
    f.flow->dispatchAfterFormSync([&] { ++first; });
    f.flow->dispatchAfterFormSync([&] { ++second; });
    EXPECT_TRUE(f.ranActions.empty());
    // The sync ends without an update for the form, and that releases the waiting submission.
    syncs[0](std::nullopt);
    ASSERT_EQ(f.ranActions.size(), 1u);
    EXPECT_EQ(f.ranActions[0], CommandAction(CommandAction::Noop{"save"}));
    EXPECT_EQ(f.status.message(), "Running Save...");
}

TEST(LauncherCommandFlowCoordinatorTests, SubmitsTheOpenFormOnceWithItsValuesForRuntimes) {
    FlowFixture f;
    // Stands in for the real encoder and reads "name" with at(), so a form submitted without that
    // value would throw here instead of passing unnoticed.
    f.encodeForm = [](const CommandFormDocument&, const LauncherFieldValues& values) {
        return std::optional<std::string>("{\"name\":\"" + values.at("name") + "\"}");
    };
    // Gathers the titles as they change, because the check is about the first one shown and later
    // changes could replace it.
    std::vector<std::string> feedbackTitles;
    auto watching = f.feedback.feedbackChanged.connect([&] {
        if (f.feedback.feedback()) {
            feedbackTitles.push_back(f.feedback.feedback()->title);
        }
    });

    f.flow->dispatchAfterFormSync(nullptr); // no form: nothing
    EXPECT_TRUE(f.ranRuntimeActions.empty());

    // The request already carries an old formValuesJSON. Submitting must overwrite it with the
    // form's present values, which is why the runtime is expected to get {"name":"A"} and not
    // "old".
    const auto runtime = ExtensionRuntimeRequest{
        .displayName = "Item", .action = "create", .context = {{"formValuesJSON", "old"}, {"keep", "1"}}};
    f.destinations.showForm(CommandFormDocument{.id = "f", .submitTitle = "Create", .submitAction = runtime},
                            {{"name", "A"}}, makeCommandOfCategory("ctx"));
    f.flow->dispatchAfterFormSync(nullptr);
    EXPECT_EQ(f.status.message(), "Running Create...");
    EXPECT_EQ(f.ranRuntimeActions, std::vector<std::string>{"create"});
    EXPECT_EQ(f.ranRuntimeFormValues, std::vector<std::string>{"{\"name\":\"A\"}"});
    ASSERT_FALSE(feedbackTitles.empty());
    // The feedback title is made from the action "create" and the display name "Item", while the
    // status line uses the form's submitTitle.
    EXPECT_EQ(feedbackTitles.front(), "Creating Item");

    // Installed after the first submission, so the one finished run counted below is that of the
    // second form.
    const auto finished = watchFinishedRuns(f);
    f.destinations.showForm(CommandFormDocument{.id = "g",
                                                .submitTitle = "Run",
                                                .submitAction = ProcessLaunch{"/bin/true", {}, std::nullopt}},
                            {{"name", "B"}}, std::nullopt);
    f.flow->dispatchAfterFormSync(nullptr);
    ASSERT_EQ(f.ranActions.size(), 1u);
    // A process gets the action exactly as the form declares it; the value "B" is not added to it.
    EXPECT_EQ(f.ranActions[0], CommandAction(ProcessLaunch{"/bin/true", {}, std::nullopt}));
    f.pendingRuns[0](LauncherExecutionOutcome{.message = "ran"});
    ASSERT_EQ(finished->size(), 1u);
    // The submission of a process carries a feedback ID too, not just that of a runtime.
    EXPECT_TRUE((*finished)[0].feedbackID);
}

TEST(LauncherCommandFlowCoordinatorTests, CarriesTheFormValuesOnlyInRuntimeSubmissions) {
    FlowFixture f;
    // Returns an encoded form even here, so that the test would notice if the values were put into
    // an action that is no runtime request.
    f.encodeForm = [](const CommandFormDocument&, const LauncherFieldValues&) {
        return std::optional<std::string>("{}");
    };
    f.destinations.showForm(
        CommandFormDocument{.id = "f", .submitTitle = "Open", .submitAction = URLLaunch{"https://a", std::nullopt}}, {},
        std::nullopt);
    f.flow->dispatchAfterFormSync(nullptr);
    // Opening a URL shows no running feedback, unlike the process and runtime submissions above.
    EXPECT_FALSE(f.feedback.feedback());
    ASSERT_EQ(f.ranActions.size(), 1u);
    EXPECT_EQ(f.ranActions[0], CommandAction(URLLaunch{"https://a", std::nullopt}));
}

TEST(LauncherCommandFlowCoordinatorTests, AccountPanelButtonsRunTheirActions) {
    FlowFixture f;
    const auto finished = watchFinishedRuns(f);
    // The secondary button has a title and no action, the primary one has both.
    f.destinations.showAuth(CommandAuthDocument{.primaryActionTitle = "Connect",
                                                .primaryAction = CommandAction::Noop{"c"},
                                                .secondaryActionTitle = "Later"},
                            makeCommandOfCategory("ctx"));
    f.flow->submitAuthSecondary(nullptr); // a title without an action: nothing
    EXPECT_TRUE(f.ranActions.empty());
    f.flow->submitAuth(nullptr);
    EXPECT_EQ(f.status.message(), "Running Connect...");
    ASSERT_EQ(f.ranActions.size(), 1u);
    EXPECT_EQ(f.ranActions[0], CommandAction(CommandAction::Noop{"c"}));
    f.pendingRuns[0](LauncherExecutionOutcome{.message = "ran"});
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0].title, "Connect");
    // The command that opened the panel travels with the request, so the outcome can be traced
    // back to it.
    EXPECT_EQ((*finished)[0].command->id(), "ctx");
}

TEST(LauncherCommandFlowCoordinatorTests, DetailsAndClipboardOperations) {
    FlowFixture f;
    // With no detail open there is nothing to copy, and no call is made.
    f.flow->copyDetailText();
    EXPECT_TRUE(f.calls.empty());
    f.destinations.showDetail(CommandDetailDocument{.id = "d", .title = "Notes", .text = "body"},
                              makeCommandOfCategory("ctx"));
    f.flow->copyDetailText();
    // The status names the title, "Notes", while the text that gets copied is "body".
    EXPECT_EQ(f.status.message(), "Copied Notes");
    f.flow->closeDetail(false);
    EXPECT_FALSE(f.destinations.detailDocument());
    // Closing the detail also takes away the command it was opened with, which would otherwise
    // stay behind in the footer.
    EXPECT_FALSE(f.destinations.footerContextCommand());

    f.flow->clearClipboardHistory("q");
    EXPECT_EQ(f.status.message(), "Cleared clipboard history");
    // Refused while the clipboard scope isn't showing. The calls below list one removal for the
    // two attempts, so the refused one removed nothing.
    EXPECT_FALSE(f.flow->removeClipboardItem(makeCommandOfCategory("clipboard:1", CommandCategory::clipboard), "q"));
    f.clipboardScopeShowing = true;
    EXPECT_TRUE(f.flow->removeClipboardItem(makeCommandOfCategory("clipboard:1", CommandCategory::clipboard), "q"));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"copy body", "stop observer reapply", "clear clipboard",
                                                 "remove clipboard command clipboard:1"}));
}

TEST(LauncherCommandFlowCoordinatorTests, AConfirmationClosesWhenAnsweredAndIsCancelledWhenLeft) {
    const auto answer = [](std::string action, std::optional<std::string> role) {
        ExtensionRuntimeRequest request{.runtimeID = "raycast-import-native", .action = std::move(action)};
        // The role is what turns an action into an answer to a question. Without it the key is
        // left out, and closing the detail sends nothing.
        if (role) {
            request.context["presentationRole"] = *role;
        }
        return LauncherAction{.id = request.action, .title = request.action, .commandAction = request};
    };
    const CommandDetailDocument confirmation{.id = "ask",
                                             .title = "Delete the note?",
                                             .actions = {answer("confirm", "confirm"), answer("cancel", "cancel")}};
    const CommandDetailDocument plain{.id = "plain", .title = "Notes", .actions = {answer("open", std::nullopt)}};
    // Each row shows a detail, does one thing with it and lists the complete set of runtime
    // actions that may result.
    const struct {
        const char* name;
        CommandDetailDocument shown;
        std::function<void(FlowFixture&)> then;
        std::vector<std::string> ran;
    } cases[] = {
        {"confirmed",
         confirmation,
         [&](FlowFixture& f) {
             f.flow->executeAction(confirmation.actions[0], std::nullopt, f.rootContext(), false, {});
         },
         {"confirm"}},
        {"cancelled from its actions",
         confirmation,
         [&](FlowFixture& f) {
             f.flow->executeAction(confirmation.actions[1], std::nullopt, f.rootContext(), false, {});
         },
         {"cancel"}},
        {"left with Escape", confirmation, [](FlowFixture& f) { f.flow->closeDetail(false); }, {"cancel"}},
        {"replaced by another page",
         confirmation,
         [&](FlowFixture& f) { f.destinations.showDetail(plain, std::nullopt); },
         {"cancel"}},
        {"a detail that asks nothing", plain, [](FlowFixture& f) { f.flow->closeDetail(false); }, {}},
        {"left when the launcher resets",
         confirmation,
         [](FlowFixture& f) { f.destinations.closeToTracking(true); },
         {"cancel"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FlowFixture f;
        f.destinations.showDetail(row.shown, std::nullopt);
        row.then(f);
        // Lets work queued on the main loop finish, so that an answer sent late, or sent twice, is
        // in the list before it is compared.
        f.main.runUntilIdle();
        // Compared exactly, because an answer also closes the page: "confirm" must not be followed
        // by a "cancel" from the closing, and a chosen "cancel" must not be sent twice.
        EXPECT_EQ(f.ranRuntimeActions, row.ran);
        // The plain detail asks nothing, so this check applies to the confirmation alone.
        if (row.shown == confirmation) {
            EXPECT_NE(f.destinations.detailDocument(), std::optional(confirmation)) << "the confirmation is gone";
        }
    }
}

TEST(LauncherCommandFlowCoordinatorTests, AConfirmationHoldsTheSessionOfTheCommandThatAsksUntilItCloses) {
    const auto answer = [](std::string action, std::string role) {
        // The importID and commandID name the session to hold: "notes" and "delete-all" give "hold
        // notes/delete-all".
        ExtensionRuntimeRequest request{
            .runtimeID = "raycast-import-native",
            .action = std::move(action),
            .context = {{"presentationRole", std::move(role)}, {"importID", "notes"}, {"commandID", "delete-all"}}};
        return LauncherAction{.id = request.action, .title = request.action, .commandAction = request};
    };
    const CommandDetailDocument confirmation{.id = "ask",
                                             .title = "Delete every note?",
                                             .actions = {answer("confirm", "confirm"), answer("cancel", "cancel")}};
    for (const bool confirms : {true, false}) {
        SCOPED_TRACE(confirms ? "confirmed" : "left with Escape");
        FlowFixture f;
        f.destinations.showDetail(confirmation, std::nullopt);
        // The hold is taken as soon as the confirmation is shown, before the user has answered.
        EXPECT_EQ(f.calls, (std::vector<std::string>{"hold notes/delete-all"}));
        // Moves the fixture's clock on by five minutes, so a release that depended on a timer of
        // up to that length would show up as a second call.
        f.main.advance(std::chrono::minutes(5));
        EXPECT_EQ(f.calls.size(), 1U) << "held however long the user takes";
        if (confirms) {
            f.flow->executeAction(confirmation.actions[0], std::nullopt, f.rootContext(), false, {});
        } else {
            f.flow->closeDetail(false);
        }
        f.main.runUntilIdle();
        // Answering and closing cause other calls as well. They are dropped here, which keeps the
        // order of hold and release.
        std::erase_if(f.calls, [](const std::string& call) {
            return !call.starts_with("hold ") && !call.starts_with("release ");
        });
        // Both ways out must release the session once: without a release it would stay held, and a
        // second one would have no hold to match.
        EXPECT_EQ(f.calls, (std::vector<std::string>{"hold notes/delete-all", "release notes/delete-all"}));
    }
}

TEST(LauncherCommandFlowCoordinatorTests, NothingArrivesAfterPendingWorkIsCancelled) {
    FlowFixture f;
    f.flow->execute(
        makeCommandOfCategory("build", CommandCategory::system, ProcessLaunch{"/usr/bin/make", {}, std::nullopt}), {},
        f.rootContext(), nullptr);
    f.flow->cancelPendingWork();
    // Cancelling removes the running feedback at once, without waiting for the run to answer.
    EXPECT_FALSE(f.feedback.feedback());
    // Serves as a marker: if the late outcome still came through, "late" would replace it.
    f.status.setMessage("after");
    f.pendingRuns[0](LauncherExecutionOutcome{.message = "late"});
    EXPECT_EQ(f.status.message(), "after");
    f.flowEvents.clear();
    // The flow's own events must stop as well, so one is sent by hand to show that it no longer
    // reaches the fixture.
    f.flow->events().send(LauncherCommandFlowEvent::CloseActions{});
    EXPECT_TRUE(f.flowEvents.empty());
}

TEST(LauncherCommandFlowCoordinatorTests, BackStepsWithoutANavigationAreRefusedWhenWired) {
    FlowFixture f;
    // A navigation with just navigateBack set is incomplete and is refused when it is set, not
    // when a step back is tried. It must be refused before it replaces the old one, or the call
    // below would not reach the fixture.
    EXPECT_THROW(f.flow->setNavigation({.navigateBack = [](bool) {}}), std::invalid_argument);
    f.flow->navigateBackFromCommandScope(); // the navigation set by the fixture stays
    EXPECT_EQ(f.calls, std::vector<std::string>{"back from scope"});
}
