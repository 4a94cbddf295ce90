#include "LauncherFeature/Interaction/LauncherExecutionOrchestrator.hpp"

#include "CommandFixtures.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

struct OrchestratorFixture {
    std::vector<std::string> calls;
    // Filled from Outcome events, so a run that ends in any other way leaves nothing here.
    std::vector<LauncherAsyncExecutionRequest> started;
    std::vector<std::string> events;
    // Holds the reply of the latest imported scope request. The run stays undecided until a test
    // calls it, and a further request replaces it.
    OnceCallable<void(AsyncResult<LauncherScopeOpenResult>)> pendingOpen;
    // What the runs of plain actions end in.
    CommandExecutionFeedback::Phase runPhase = CommandExecutionFeedback::Phase::success;
    std::optional<LauncherCommand> launchedByRuns;
    // How the desktop answers an address it is asked to open.
    std::optional<std::string> openFailure;
    // Declared last and so destroyed first: the callbacks it holds capture the fixture and must be
    // gone before the members they write to.
    std::unique_ptr<LauncherExecutionOrchestrator> orchestrator;

    // The handlers capture this, so the fixture has to stay at one address; the tests keep it as a
    // local and pass it nowhere.
    OrchestratorFixture() {
        auto session = std::make_unique<LauncherAsyncExecutionSession>(
            [this](const CommandAction&, const CancellationToken&,
                   LauncherAsyncExecutionSession::OutcomeCompletion done) {
                // The phase and the launched command are read when a run happens, not when the
                // fixture is built, so a test can change them between two runs.
                done(LauncherExecutionOutcome{.message = "ran", .feedbackPhase = runPhase, .launch = launchedByRuns});
            },
            [this](const ExtensionRuntimeRequest& request, const CancellationToken&, auto done) {
                // Form values are recorded only when the request carries them; without them a
                // restart is logged as plain "runtime:restart".
                const auto values = request.context.find("formValuesJSON");
                calls.push_back("runtime:" + request.action +
                                (values == request.context.end() ? "" : " with " + values->second));
                // Finishing without a value leaves the run without an outcome, which is why
                // "Restart" shows up among the calls but not among the events.
                done(std::nullopt);
            });
        LauncherExecutionOrchestrator::ScopeWorkflows workflows{
            .openImportedScope =
                [this](std::string title, const StoreExtensionCommandRequest&, std::optional<LauncherCommand> context,
                       auto reply) {
                    // A dash stands for a run without a command, so a missing context shows up in
                    // the recorded text.
                    calls.push_back("imported:" + title + ":" + (context ? context->id() : "-"));
                    pendingOpen = std::move(reply);
                },
            .openStore =
                [this](const LauncherCommand& context, auto done) {
                    calls.push_back("store:" + context.id());
                    done();
                },
            .importExtension =
                [this](const ExtensionImportRequest&, std::optional<LauncherCommand> context, auto done) {
                    // The context is optional here, unlike for the store, and its absence is
                    // recorded as a bare "import".
                    calls.push_back(context ? "import:" + context->id() : "import");
                    done();
                },
            .openSchedule =
                [this](const LauncherCommand& context, auto done) {
                    calls.push_back("schedule:" + context.id());
                    done();
                },
            .openClipboardHistory =
                [this](const LauncherCommand& context) { calls.push_back("clipboard:" + context.id()); },
            .stopScopeAutoRefresh = [this] { calls.push_back("stop-refresh"); },
        };
        // Starts from inert actions and replaces just opening an address and the confetti, the two
        // desktop effects these tests look at.
        auto effects =
            LauncherExecutionEffectCoordinator{LauncherApplicationActions::inert(), LauncherPlatformActions::inert()};
        effects.platform.workspace.open = [this](const std::string& url,
                                                 OnceCallable<void(std::optional<std::string>)> answer) {
            calls.push_back("open:" + url);
            // An empty answer means the address was opened; a text is the reason it was not.
            answer(openFailure);
        };
        effects.platform.celebration.showConfetti = [this] { calls.push_back("confetti"); };
        orchestrator = std::make_unique<LauncherExecutionOrchestrator>(std::move(session), std::move(workflows),
                                                                       std::move(effects));
        orchestrator->onEvent = [this](const LauncherExecutionOrchestratorEvent& event) {
            if (const auto* outcome = event.as<LauncherExecutionOrchestratorEvent::Outcome>()) {
                const auto& o = outcome->outcome;
                // The failure text takes precedence over the message, so the event string shows
                // which of the two kinds of outcome arrived.
                events.push_back("outcome:" + outcome->request.title + ":" +
                                 (o.failure ? o.failure->message : o.message.value_or("")));
                started.push_back(outcome->request);
            } else if (event.as<LauncherExecutionOrchestratorEvent::RefreshIndex>()) {
                events.push_back("refresh-index");
            } else if (event.as<LauncherExecutionOrchestratorEvent::NavigateBackFromScope>()) {
                events.push_back("back-from-scope");
            } else if (const auto* ended = event.as<LauncherExecutionOrchestratorEvent::EndedWithoutOutcome>()) {
                events.push_back("ended:" + ended->request.title);
            }
        };
    }

    void run(CommandAction action, std::string title, std::optional<LauncherCommand> command = std::nullopt,
             std::function<void()> dismiss = nullptr) {
        orchestrator->run({.action = std::move(action),
                           .title = std::move(title),
                           .command = std::move(command),
                           .onDismiss = std::move(dismiss)});
    }
};

} // namespace

TEST(LauncherExecutionOrchestratorTests, RoutesEachKindOfWorkToItsPlace) {
    OrchestratorFixture f;
    int dismissals = 0;
    f.run(CommandAction::CloseCommandScope{}, "Back");
    f.run(CommandAction::RefreshIndex{}, "Refresh");
    // Without a selected command the workflow gets a context command with the id "store:context",
    // recorded as "store:store:context". The next run passes a command, and that one is handed on
    // unchanged.
    f.run(CommandAction::OpenStore{}, "Store");
    f.run(CommandAction::OpenStore{}, "Store", makeCommandOfCategory("store:mine"));
    f.run(CommandAction::OpenSchedule{}, "Schedule");
    f.run(CommandAction::OpenClipboardHistory{}, "Clipboard");
    f.run(ExtensionImportRequest{ExtensionImportRequest::Clipboard{}}, "Import");
    // The confetti intent is played on the spot and yields no outcome, whereas the unknown intent
    // after it goes to the async session and comes back as "outcome:Other:ran".
    f.run(LauncherConfettiIntent::intent(), "Confetti", std::nullopt, [&] { ++dismissals; });
    f.run(CommandSemanticIntent{"other.intent", {}}, "Other");
    f.run(ExtensionRuntimeRequest{.action = "restart"}, "Restart");

    // Comparing whole lists also pins what must not happen. Over the ten runs the scope refresh is
    // stopped once, between the confetti and the runtime request, and going back and refreshing
    // the index touch no workflow at all.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"store:store:context", "store:store:mine", "schedule:schedule:context",
                                                 "clipboard:clipboard:context", "import", "confetti", "stop-refresh",
                                                 "runtime:restart"}));
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"back-from-scope", "refresh-index", "outcome:Other:ran"}));
    // Every handler used here has already answered, so the session must not be holding on to a
    // task.
    EXPECT_EQ(f.orchestrator->session().taskCount(), 0u);
}

// A catalogue entry's own Install names the entry while it runs; an import from the
// clipboard run from the entry's palette does not, as it brings another extension.
TEST(LauncherExecutionOrchestratorTests, AnImportNamesTheSelectedRowOnlyWhenItIsTheRowsOwn) {
    OrchestratorFixture f;
    const ExtensionImportRequest install{ExtensionImportRequest::Input{"https://example.org/store/gizmo"},
                                         ExtensionImportRequest::Purpose::catalogInstall};
    // The entry's action is the same request that the first run passes, which is what makes that
    // import the row's own.
    const auto entry = makeCommandOfCategory("store:gizmo", CommandCategory::extensions, install);
    f.run(install, "Install", entry);
    f.run(ExtensionImportRequest{ExtensionImportRequest::Clipboard{}}, "Import Extension From Clipboard", entry);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"import:store:gizmo", "import"}));
}

TEST(LauncherExecutionOrchestratorTests, AScopeThatStandsForOneCommandRunsItInPlace) {
    OrchestratorFixture f;
    int dismissals = 0;
    f.run(StoreExtensionCommandRequest{.importID = "x"}, "Imported", makeCommandOfCategory("ctx"),
          [&] { ++dismissals; });
    EXPECT_EQ(f.calls, std::vector<std::string>{"imported:Imported:ctx"});
    // A direct result carries a command in place of an opened scope. Its action runs at once, so
    // the outcome is already there when this call returns.
    f.pendingOpen(LauncherScopeOpenResult(LauncherScopeOpenResult::Direct{makeCommandOfCategory(
        "direct", CommandCategory::extensions, CommandAction::Noop{"x"}, false, "Direct Title")}));

    ASSERT_EQ(f.started.size(), 1u);
    EXPECT_EQ(f.events, std::vector<std::string>{"outcome:Direct Title:ran"});
    // The title comes from the direct command, but the request keeps the command the run started
    // from, so the outcome belongs to the row the user chose.
    EXPECT_EQ(f.started[0].command->id(), "ctx");
    EXPECT_FALSE(f.started[0].feedbackID);
    // The original dismiss callback travels along with the handed over run. The count of one shows
    // that nothing had called it before the test did.
    f.started[0].onDismiss();
    EXPECT_EQ(dismissals, 1);
}

TEST(LauncherExecutionOrchestratorTests, ScopeOpenResultsThatNeedNoOutcomeProduceNone) {
    OrchestratorFixture f;
    f.run(StoreExtensionCommandRequest{}, "A");
    // No open failure is set, so the report's address opens and the run ends without an outcome.
    f.pendingOpen(LauncherScopeOpenResult(LauncherScopeOpenResult::Unavailable{"https://example.com/report"}));
    f.run(StoreExtensionCommandRequest{}, "B");
    f.pendingOpen(LauncherScopeOpenResult(LauncherScopeOpenResult::Opened{}));
    f.run(StoreExtensionCommandRequest{}, "C");
    f.pendingOpen(LauncherScopeOpenResult(LauncherScopeOpenResult::Cancelled{}));
    EXPECT_TRUE(f.events.empty());
    EXPECT_EQ(f.calls.back(), "imported:C:-");
    // The address follows the first scope request, so the calls read imported:A, open, imported:B,
    // imported:C.
    EXPECT_EQ(f.calls[1], "open:https://example.com/report");
}

TEST(LauncherExecutionOrchestratorTests, AReportThatCannotOpenInPlaceOfItsCommandFailsTheRun) {
    OrchestratorFixture f;
    f.openFailure = "No application is set to open HTML files.";
    f.run(StoreExtensionCommandRequest{}, "Weather");
    // The desktop refuses the address, and its reason becomes the failure of the run under the
    // run's own title.
    f.pendingOpen(LauncherScopeOpenResult(LauncherScopeOpenResult::Unavailable{"file:///imports/weather/report.html"}));
    EXPECT_EQ(f.calls.back(), "open:file:///imports/weather/report.html");
    EXPECT_EQ(f.events, std::vector<std::string>{"outcome:Weather:No application is set to open HTML files."});
}

TEST(LauncherExecutionOrchestratorTests, ACommandThatKeepsHandingOverEndsInAFailure) {
    OrchestratorFixture f;
    // The command's action is itself a request to open an imported scope, so handing over to it
    // asks for a scope again and stores a fresh reply in pendingOpen.
    const auto loop =
        makeCommandOfCategory("loop", CommandCategory::extensions, StoreExtensionCommandRequest{}, false, "Loop");
    f.run(StoreExtensionCommandRequest{}, "Loop");
    // The bound is inclusive, so the replies exceed the allowed hops by one. With a limit of 3
    // there would be four replies: three that each lead to a new request and a fourth that ends in
    // the failure.
    for (int hop = 0; hop <= LauncherExecutionOrchestrator::maximumDirectHops; ++hop) {
        f.pendingOpen(LauncherScopeOpenResult(LauncherScopeOpenResult::Direct{loop}));
    }
    EXPECT_EQ(f.events, std::vector<std::string>{"outcome:Loop:Could not open Loop: it kept handing over to another "
                                                 "command"});
}

TEST(LauncherExecutionOrchestratorTests, ARunThatLaunchesAnotherCommandHandsOverToItOnlyWhenItSucceeded) {
    OrchestratorFixture f;
    f.launchedByRuns =
        makeCommandOfCategory("raycast-imported:counter:show", CommandCategory::extensions,
                              StoreExtensionCommandRequest{.importID = "counter", .commandID = "show"}, false, "Count");
    f.run(CommandAction::Noop{"reset"}, "Reset");
    EXPECT_EQ(f.events, std::vector<std::string>{"outcome:Reset:ran"});
    // The launched command supplies both the title and the context of the new request. Its reply
    // is never called, so the only outcome is that of the run that launched it.
    EXPECT_EQ(f.calls, std::vector<std::string>{"imported:Count:raycast-imported:counter:show"});
    ASSERT_EQ(f.started.size(), 1u);
    EXPECT_FALSE(f.started[0].command) << "the launching run shows its own outcome without handing it on";

    // Emptied so that the check below covers the second run alone. The command to launch is still
    // set, which leaves the phase as the only difference.
    f.calls.clear();
    f.runPhase = CommandExecutionFeedback::Phase::failure;
    f.run(CommandAction::Noop{"reset"}, "Reset");
    EXPECT_TRUE(f.calls.empty()) << "a failed run launches nothing";
}
