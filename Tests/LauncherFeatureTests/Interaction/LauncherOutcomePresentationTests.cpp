/*
 * Exercises how the outcome of a launcher command becomes visible state, in two stages. First the
 * presenter turns an outcome into an ordered list of directives, and writes the detail or form and
 * the status line itself. Then the applier carries directives, orchestrator events and scope
 * events into the feedback, scope and destination sessions. One fixture wires both to the same
 * sessions and logs the outside callbacks as strings in a shared call list, so tests can check
 * order as well as content. Time comes from a manual executor, so the tests that wait for an
 * indicator to expire advance it by hand.
 */
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionDirectiveApplier.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Interaction/LauncherStoreImportPresentationReducer.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include "CommandFixtures.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace kestrovane;
using namespace kestrovane::test;
using Directive = LauncherPresentationDirective;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// Member order matters here: the import reducer and the presenter are built from `destinations`
// and `status`, and `feedback` from `main`, so those come first. The callbacks set up below
// capture `this`, so a fixture has to stay where it was built; each test makes its own as a local
// and never moves it.
struct OutcomeFixture {
    FakeClock clock;
    ManualExecutor main{clock};
    LauncherDestinationSession destinations;
    // Starts empty, so a later check for "" shows that nothing was written, or that what was there
    // got cleared.
    LauncherStatusSession status{""};
    LauncherExecutionFeedbackSession feedback{main};
    std::shared_ptr<LauncherScopeEventSink> scopeEvents = std::make_shared<LauncherScopeEventSink>();
    LauncherCommandScopeSession scope{scopeEvents};
    LauncherCommandFlowEventSink flowEvents;
    // One log for all the recording callbacks, which is what lets a test compare the order of
    // effects that reach different collaborators.
    std::vector<std::string> calls;
    // What the applier sees as the command catalog. Import tests overwrite it before applying
    // anything, and the callback reads it at call time, so the new value is picked up.
    std::vector<LauncherCommand> catalog = makeCommands({"a"});
    LauncherStoreImportPresentationReducer importReducer{destinations, status};
    // The two callbacks supply the default values of a form and the document shown for a failure.
    // Both give fixed, recognisable results ("default" and the id "failure"), so a test can tell
    // that the presenter asked for them instead of using something from the outcome.
    LauncherExecutionOutcomePresenter presenter{
        destinations, status,
        [](const CommandFormDocument&) {
            return LauncherFieldValues{{"field", "default"}};
        },
        [](const std::string& message, const LauncherAsyncExecutionRequest& request) {
            return CommandDetailDocument{
                .id = "failure", .title = request.title, .text = "# Command Failed\n\n```\n" + message + "\n```"};
        }};
    // These two are built in the constructor because the applier needs the orchestrator and the
    // callbacks. The applier is declared last and so destroyed first, while the orchestrator and
    // the sessions it was given still exist.
    std::unique_ptr<LauncherExecutionOrchestrator> orchestrator;
    std::unique_ptr<LauncherExecutionDirectiveApplier> applier;

    OutcomeFixture() {
        // Tests start with the panel up; those about a closed launcher switch this off before
        // asking for directives.
        presenter.setLauncherShown(true);
        auto effects =
            LauncherExecutionEffectCoordinator{LauncherApplicationActions::inert(), LauncherPlatformActions::inert()};
        // Set before `effects` is handed to the orchestrator and the applier below, so that both
        // are given the recording version. It logs the title alone, not the rest of the heads-up.
        effects.platform.feedback.showHUD = [this](const LauncherHUDFeedback& hud) {
            calls.push_back("hud " + hud.title);
        };
        // Both runners call `done` at once, with an empty outcome or with none, so nothing is left
        // pending. The tests feed events to the applier directly and don't start runs through this
        // object.
        orchestrator = std::make_unique<LauncherExecutionOrchestrator>(
            std::make_unique<LauncherAsyncExecutionSession>(
                [](const CommandAction&, const CancellationToken&, auto done) { done(LauncherExecutionOutcome{}); },
                [](const ExtensionRuntimeRequest&, const CancellationToken&, auto done) { done(std::nullopt); }),
            LauncherExecutionOrchestrator::ScopeWorkflows{}, effects);
        LauncherExecutionDirectiveApplier::Collaborators collaborators{
            .reduceOperation = [](const LauncherScopeOperationEvent&) { return LauncherPresentationDirectives{}; },
            .reduceTransition =
                [this](const LauncherScopeTransition&, const std::string& query,
                       const std::optional<LauncherCommand>&) {
                    calls.push_back("transition in '" + query + "'");
                    return LauncherPresentationDirectives{};
                },
            .refreshIndex = [this] { calls.push_back("refresh index"); },
            .catalogCommands = [this] { return catalog; },
            .replaceCatalogCommands =
                [this](std::vector<LauncherCommand> commands) {
                    // Logs how many commands arrived and leaves `catalog` as it is, so a reload
                    // can't alter what later steps of the same test read.
                    calls.push_back("catalog " + std::to_string(commands.size()));
                },
            .clearFileSearch = [this] { calls.push_back("clear file search"); },
            .observePresentation = [this](const CommandAction&) { calls.push_back("observe"); },
            .reloadScope =
                [this](std::string query, CancellationToken, OnceCallable<void()> done) {
                    // The quotes make an empty query visible in the log, as in "reload ''".
                    // Calling `done` inline finishes the reload before the applier moves on.
                    calls.push_back("reload '" + query + "'");
                    done();
                },
            .scheduleScopeRefresh =
                [this](const std::vector<LauncherCommand>& commands) {
                    // The count tells which list was scheduled: a scope opened with two commands
                    // gives "schedule 2".
                    calls.push_back("schedule " + std::to_string(commands.size()));
                },
            .reduceImport = [this](const LauncherScopeImportEvent& event) { return importReducer.reduce(event); },
        };
        // The applier gets the very sessions the presenter writes to, so an outcome that enters
        // through the applier can be checked on the fixture's own members. `*orchestrator` is
        // dereferenced here, so it must have been created above.
        applier = std::make_unique<LauncherExecutionDirectiveApplier>(LauncherExecutionDirectiveApplier::Dependencies{
            .effects = effects,
            .orchestrator = *orchestrator,
            .feedback = feedback,
            .destinations = destinations,
            .status = status,
            .outcomePresenter = presenter,
            .scope = scope,
            .extensionInput = LauncherExtensionInputClient::inert(),
            .events = flowEvents,
            .navigateBackFromCommandScope = [this] { calls.push_back("back from scope"); },
            .collaborators = collaborators,
        });
        // Only the closing of the actions panel is logged; other flow events pass unrecorded. A
        // test that needs them all installs its own handler, which replaces this one and its
        // "close actions" entry.
        flowEvents.handler = [this](const LauncherCommandFlowEvent& event) {
            if (event.as<LauncherCommandFlowEvent::CloseActions>()) {
                calls.push_back("close actions");
            }
        };
    }

    // The title is always "Run", which is why a completion without a message reads "Done: Run".
    // Leaving out `feedbackID` stands for a run that has no indicator to finish or clear.
    LauncherPresentationDirectives present(const LauncherExecutionOutcome& outcome, CommandAction action,
                                           std::optional<std::string> feedbackID = std::nullopt,
                                           std::optional<LauncherCommand> command = std::nullopt) {
        return presenter.directives(outcome, {.action = std::move(action),
                                              .title = "Run",
                                              .command = std::move(command),
                                              .feedbackID = std::move(feedbackID)});
    }
};

// Only the context varies between tests, because that is where a submission, the stacking choice
// and the refresh action are read from. The display name "Items" comes back as the title of a
// scope opened by the request.
ExtensionRuntimeRequest outcomeRequest(std::map<std::string, std::string> context) {
    return {.runtimeID = "r",
            .itemKind = "k",
            .itemID = "i",
            .displayName = "Items",
            .action = "list",
            .context = std::move(context)};
}

} // namespace

// A failure takes precedence over whatever presentation the outcome also carries. The order is to
// end scope loading, close the actions panel, then finish the run's indicator with the failure
// text.
TEST(LauncherExecutionOutcomePresenterTests, AFailureShowsOnlyTheFailureDocument) {
    OutcomeFixture f;
    auto outcome = LauncherExecutionOutcome::failed("disk full");
    // Given on purpose next to the failure: if the presenter showed it, the detail's id below
    // would be "ignored" instead of "failure".
    outcome.presentation = LauncherExecutionPresentation::Detail{CommandDetailDocument{.id = "ignored"}};
    const auto directives =
        f.present(outcome, ProcessLaunch{"/bin/x", {}, std::nullopt}, "fb", makeCommandOfCategory("ctx"));
    EXPECT_EQ(directives,
              (LauncherPresentationDirectives{Directive::FinishScopeLoading{}, Directive::CloseActions{},
                                              Directive::FeedbackFinished{"fb", Phase::failure, "disk full"}}));
    EXPECT_EQ(f.status.message(), "disk full");
    EXPECT_EQ(f.destinations.detailDocument()->id, "failure");
    // The command that was run stays attached to the failure document, so the footer refers to it.
    EXPECT_EQ(f.destinations.footerContextCommand()->id(), "ctx");
}

// With the panel gone nobody can see the indicator or the document, so the heads-up has to carry
// the failure. With the panel up, a heads-up would say the same thing twice.
TEST(LauncherExecutionOutcomePresenterTests, AFailureAfterTheLauncherClosedIsAlsoToldInAHeadsUpMessage) {
    const auto xterm = makeCommandOfCategory("xterm.desktop", CommandCategory::applications,
                                             CommandAction::LaunchApplication{"/apps/xterm.desktop"}, true, "XTerm");
    const auto outcome =
        LauncherExecutionOutcome::failed("Could not start XTerm. The program \"xterm\" was not found.");
    // An empty `headsUp` means that no such directive may be present.
    struct Case {
        std::optional<LauncherCommand> command;
        bool isLauncherShown;
        std::optional<LauncherHUDFeedback> headsUp;
    };
    // The heads-up is titled after the command when there is one ("XTerm") and after the request
    // otherwise ("Run"). It carries the failure's summary, while the indicator gets the full
    // message.
    const std::vector<Case> cases = {
        {xterm, false, LauncherHUDFeedback::failure("XTerm", outcome.failure->summary, xterm)},
        {std::nullopt, false, LauncherHUDFeedback::failure("Run", outcome.failure->summary, std::nullopt)},
        {xterm, true, std::nullopt},
    };
    for (const auto& c : cases) {
        OutcomeFixture f;
        f.presenter.setLauncherShown(c.isLauncherShown);
        const auto directives = f.presenter.directives(outcome, {.action = CommandAction::LaunchApplication{"/x"},
                                                                 .title = "Run",
                                                                 .command = c.command,
                                                                 .feedbackID = "fb"});
        // These three come out whether or not the launcher is shown, so the indicator is finished
        // even behind a closed panel. The heads-up, when due, is appended after them.
        LauncherPresentationDirectives expected{
            Directive::FinishScopeLoading{}, Directive::CloseActions{},
            Directive::FeedbackFinished{"fb", Phase::failure, outcome.failure->message}};
        if (c.headsUp) {
            expected.push_back(Directive::ShowHUD{*c.headsUp});
        }
        EXPECT_EQ(directives, expected);
        // Told in a heads-up, the failure leaves no document nor status for the panel's next opening.
        EXPECT_EQ(f.destinations.detailDocument().has_value(), c.isLauncherShown);
        EXPECT_EQ(f.status.message(), c.isLauncherShown ? outcome.failure->message : "");
    }
}

// Here there is no run and so no indicator id to finish. With the panel up the presenter starts an
// indicator and fails it straight away, which takes two directives; with the panel gone a single
// heads-up is enough.
TEST(LauncherExecutionOutcomePresenterTests, AFailureOutsideAnyRunIsToldInTheFooterElseInAHeadsUpAndShowsNoDocument) {
    const std::string reason = "No application is set to open plain text files.";
    for (const bool isLauncherShown : {true, false}) {
        OutcomeFixture f;
        f.presenter.setLauncherShown(isLauncherShown);
        const auto directives = f.presenter.failureDirectives("notes.txt", reason);
        // Asserted rather than expected, since the directives are indexed below and a shorter list
        // would be read out of bounds.
        ASSERT_EQ(directives.size(), isLauncherShown ? 2u : 1u);
        if (isLauncherShown) {
            const auto* running = std::get_if<Directive::FeedbackRunning>(&directives[0].value);
            ASSERT_TRUE(running);
            EXPECT_EQ(running->title, "notes.txt");
            // The id is chosen by the presenter, so it is read from the first directive. Both must
            // carry the same one, or the second would not finish the indicator that the first
            // began.
            EXPECT_EQ(directives[1], (Directive::FeedbackFinished{running->id, Phase::failure, reason}));
        } else {
            EXPECT_EQ(directives[0],
                      Directive::ShowHUD{LauncherHUDFeedback::failure("notes.txt", reason, std::nullopt)});
        }
        // What the panel shows stays; the status line keeps the failure only while the panel is up.
        EXPECT_FALSE(f.destinations.detailDocument());
        EXPECT_EQ(f.status.message(), isLauncherShown ? reason : "");
    }
}

// One fixture serves all the steps, so the status line carries over from one to the next and some
// checks rely on what an earlier step left there.
TEST(LauncherExecutionOutcomePresenterTests, PresentationsEffectsHeadsUpAndCompletionComeInOrder) {
    OutcomeFixture f;
    const auto detail = LauncherExecutionOutcome{
        .presentation = LauncherExecutionPresentation::Detail{CommandDetailDocument{.id = "d"}}};
    // A detail by itself closes no actions panel, unlike the form in the next step. With no
    // message in the outcome, the completion is made from the title: "Run" gives "Done: Run".
    EXPECT_EQ(f.present(detail, ProcessLaunch{"/bin/x", {}, std::nullopt}, "fb"),
              (LauncherPresentationDirectives{Directive::FeedbackFinished{"fb", Phase::success, "Done: Run"}}));
    EXPECT_EQ(f.status.message(), "Done: Run");

    const auto form = LauncherExecutionOutcome{
        .message = "Filled",
        .presentation = LauncherExecutionPresentation::Form{CommandFormDocument{
            .id = "f", .submitAction = CommandAction::Noop{""}}},
        .effects = {LauncherExecutionEffect::refreshScope, LauncherExecutionEffect::dismissLauncher}};
    // Closing the actions panel belongs to showing the form and comes first, then the effects in
    // the order the outcome lists them, then the completion. The outcome's own message, "Filled",
    // takes the place of "Done: Run".
    EXPECT_EQ(
        f.present(form, ProcessLaunch{"/bin/x", {}, std::nullopt}, "fb"),
        (LauncherPresentationDirectives{Directive::CloseActions{}, Directive::RefreshScope{}, Directive::Dismiss{},
                                        Directive::FeedbackFinished{"fb", Phase::success, "Filled"}}));
    // The values come from the fixture's callback, as the form itself has no fields.
    EXPECT_EQ(f.destinations.formValues(), (LauncherFieldValues{{"field", "default"}}));

    // An empty heads-up message falls through to the completion.
    const auto emptyHUD = LauncherExecutionOutcome{.message = "", .effects = {LauncherExecutionEffect::showHUD}};
    // With an empty message there is no heads-up, and with no feedback id no indicator to finish,
    // so the list is empty. The status line still holds the text from the first step, as the
    // form's "Filled" is expected to be gone by then.
    EXPECT_TRUE(f.present(emptyHUD, URLLaunch{"https://a", std::nullopt}).empty());
    EXPECT_EQ(f.status.message(), "Done: Run");

    const auto hud = LauncherExecutionOutcome{.message = "Saved", .effects = {LauncherExecutionEffect::showHUD}};
    // The heads-up stands in for the completion: an id is passed, yet no finished directive
    // follows.
    EXPECT_EQ(
        f.present(hud, ProcessLaunch{"/bin/x", {}, std::nullopt}, "fb"),
        (LauncherPresentationDirectives{Directive::ShowHUD{LauncherHUDFeedback::status("Saved", Phase::success)}}));

    // A copied calculator result is told in a heads-up although the outcome asks for no such
    // effect and an id is given. The heads-up shows the message, "Copied 4", while the status line
    // gets a general text.
    const auto copied = f.present(LauncherExecutionOutcome{.message = "Copied 4"}, CommandAction::CopyToClipboard{"4"},
                                  "fb", makeCommandOfCategory("calc", CommandCategory::calculator));
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].as<Directive::ShowHUD>()->feedback.title, "Copied 4");
    EXPECT_EQ(copied[0].as<Directive::ShowHUD>()->feedback.subtitle, "");
    EXPECT_EQ(f.status.message(), "Copied to Clipboard");

    // A known text is planted first, because an empty list of directives alone would not show that
    // the status line was left alone too.
    f.status.setMessage("unchanged");
    EXPECT_TRUE(f.present(LauncherExecutionOutcome{}, CommandAction::QuickLook{"/a"}, "fb").empty());
    EXPECT_EQ(f.status.message(), "unchanged");
}

// The form is still shown after its action, so it can't itself tell the user that the command
// answered. The message goes to the indicator while the panel is up and to a heads-up afterwards.
TEST(LauncherExecutionOutcomePresenterTests, WhatAFormsActionSaysShowsInTheFooterElseInAHeadsUpOnceThePanelHasGone) {
    // A form's action answers with the form still shown and what the command said.
    const auto answer =
        LauncherExecutionOutcome{.message = "Welcome, Ada",
                                 .presentation = LauncherExecutionPresentation::Form{
                                     CommandFormDocument{.id = "f", .submitAction = CommandAction::Noop{""}}}};
    for (const bool isLauncherShown : {true, false}) {
        OutcomeFixture f;
        f.presenter.setLauncherShown(isLauncherShown);
        const auto directives = f.present(answer, outcomeRequest({{"actionKind", "submitform"}}), "fb");
        // Exactly one of the two is expected, so the message is neither lost nor told twice. The
        // status line gets it in both cases, unlike a failure, which leaves the status empty once
        // the panel is gone.
        const auto told =
            isLauncherShown
                ? Directive{Directive::FeedbackFinished{"fb", Phase::success, "Welcome, Ada"}}
                : Directive{Directive::ShowHUD{LauncherHUDFeedback::status("Welcome, Ada", Phase::success)}};
        EXPECT_EQ(directives, (LauncherPresentationDirectives{Directive::CloseActions{}, told})) << isLauncherShown;
        EXPECT_EQ(f.status.message(), "Welcome, Ada");
    }
}

// Success is announced when something was carried out, not when a view merely opened or a form
// came back with an error. Otherwise a refused form would claim to be done.
TEST(LauncherExecutionOutcomePresenterTests, NothingIsDoneWhenASubmissionIsRefusedOrARunOnlyOpensAView) {
    // The single field carries the error under test, so the outcomes differ in nothing but whether
    // that error is absent, empty or filled.
    const auto form = [](std::optional<std::string> error) {
        return LauncherExecutionPresentation::Form{
            CommandFormDocument{.id = "f",
                                .fields = {CommandFormField{.id = "name", .error = std::move(error)}},
                                .submitAction = CommandAction::Noop{""}}};
    };
    const auto detail = LauncherExecutionPresentation::Detail{CommandDetailDocument{.id = "d"}};
    // The presence of submitted values in the request's context is what tells a submission from a
    // form being opened from its row.
    const std::map<std::string, std::string> submission = {{"formValuesJSON", R"({"name":""})"}};
    // The indicator is cleared rather than finished: it disappears without a success or failure
    // text.
    const LauncherPresentationDirectives nothing = {Directive::FeedbackCleared{"fb"}};
    const LauncherPresentationDirectives done = {Directive::FeedbackFinished{"fb", Phase::success, "Done: Run"}};
    // Forms also close the actions panel, and that directive must lead the list; details are
    // expected without it.
    const auto closing = [](LauncherPresentationDirectives directives) {
        directives.insert(directives.begin(), Directive::CloseActions{});
        return directives;
    };
    struct Case {
        const char* name;
        LauncherExecutionOutcome outcome;
        std::map<std::string, std::string> context;
        LauncherPresentationDirectives expected;
        std::string status;
    };
    // For example, "This field is required." on a submission clears the indicator, while an error
    // of "" counts as no error and gives "Done: Run". The same error-free form with an empty
    // context was only opened, so it is cleared. A detail is cleared as well unless it brings a
    // message, and then "Loaded" is reported.
    const std::vector<Case> cases = {
        {"a refused submission", {.presentation = form("This field is required.")}, submission, closing(nothing), ""},
        {"an empty error refuses nothing", {.presentation = form("")}, submission, closing(done), "Done: Run"},
        {"a submission that ran", {.presentation = form(std::nullopt)}, submission, closing(done), "Done: Run"},
        {"a form opened from its row", {.presentation = form(std::nullopt)}, {}, closing(nothing), ""},
        {"a detail opened from its row", {.presentation = detail}, {}, nothing, ""},
        {"a detail opened with a message",
         {.message = "Loaded", .presentation = detail},
         {},
         {Directive::FeedbackFinished{"fb", Phase::success, "Loaded"}},
         "Loaded"},
    };
    for (const auto& c : cases) {
        OutcomeFixture f;
        // Stands for the text of a run in progress. A case that expects "" therefore proves that
        // the presenter removed it, not just that it wrote nothing.
        f.status.setMessage("Running Run...");
        EXPECT_EQ(f.present(c.outcome, outcomeRequest(c.context), "fb"), c.expected) << c.name;
        EXPECT_EQ(f.status.message(), c.status) << c.name;
    }
}

// A scope must remember how to load itself again. The refresh action is the original request minus
// anything that should happen once only, such as a form submission or another push onto the stack.
TEST(LauncherExecutionOutcomePresenterTests, RuntimeScopesCarryTheirRefreshActionAndStacking) {
    OutcomeFixture f;
    const auto scope =
        LauncherExecutionOutcome{.presentation = LauncherExecutionPresentation::Scope{makeCommands({"x"})}};
    struct Case {
        std::map<std::string, std::string> context;
        // Three states: "push" gives true, "replace" gives false, and a context without the entry
        // gives no value, which leaves the choice to whoever applies the directive.
        std::optional<bool> pushes;
        ExtensionRuntimeRequest refresh;
    };
    // Built as the expected refresh of the last case. The context given here is overwritten below,
    // so what remains from it is the request's fixed fields.
    auto named =
        outcomeRequest({{"scopeRefreshAction", "reload"}, {"scopeNavigation", "push"}, {"formValuesJSON", "{}"}});
    named.action = "reload";
    // The named action "reload" replaces "list", which is kept as the root action id. Navigation
    // turns from "push" to "replace", so a refresh does not stack the scope on itself, and the
    // form values are dropped.
    named.context = {{"scopeRefreshAction", "reload"}, {"scopeNavigation", "replace"}, {"scopeRootActionID", "list"}};
    const std::vector<Case> cases = {
        {{{"scopeNavigation", "push"}}, true, outcomeRequest({{"scopeNavigation", "push"}})},
        {{{"scopeNavigation", "replace"}}, false, outcomeRequest({{"scopeNavigation", "replace"}})},
        {{}, std::nullopt, outcomeRequest({})},
        // A submitted form is never sent again by a refresh.
        {{{"formValuesJSON", "{\"a\":1}"}}, std::nullopt, outcomeRequest({})},
        {{{"scopeRefreshAction", "reload"}, {"scopeNavigation", "push"}, {"formValuesJSON", "{}"}}, true, named},
    };
    for (const auto& c : cases) {
        // No feedback id is passed, so the scope directive is the whole list.
        const auto directives = f.present(scope, outcomeRequest(c.context));
        ASSERT_EQ(directives.size(), 1u);
        const auto* replace = directives[0].as<Directive::ReplaceScope>();
        ASSERT_TRUE(replace);
        EXPECT_EQ(replace->title, "Items");
        EXPECT_EQ(replace->pushesCurrentScope, c.pushes);
        EXPECT_EQ(replace->refreshAction, CommandAction(c.refresh));
    }
}

// Runs a batch through the real sessions and checks what is left at the end, plus the order in
// which the collaborators were called.
TEST(LauncherExecutionDirectiveApplierTests, AppliesDirectivesToTheSessionsInOrder) {
    OutcomeFixture f;
    int dismissals = 0;
    // An open scope with a typed query gives the replacement something to stack and a query to
    // reset.
    f.scope.open("Old", makeCommands({"o"}), std::nullopt, std::nullopt, std::nullopt, {});
    f.scope.updateQuery("typed");
    // Drops anything logged while setting up, so the expected list holds the directives' effects
    // alone.
    f.calls.clear();

    // No directive in the batch names this indicator, yet it must be gone by the end.
    f.feedback.beginRunning("fb", "Running");
    f.applier->apply(
        LauncherPresentationDirectives{
            Directive::ReplaceScope{"New", makeCommands({"a", "b"}), std::nullopt, makeCommandOfCategory("ctx"),
                                    std::nullopt},
            Directive::RefreshScope{},
            Directive::ShowHUD{LauncherHUDFeedback::status("Hi", Phase::success)},
            Directive::ClearFileSearch{},
            Directive::ReloadImportedCommands{},
            Directive::CloseActions{},
            Directive::Dismiss{},
        },
        [&] { ++dismissals; });
    // A dismissal without a callback is accepted and leaves the count at one.
    f.applier->apply(Directive::Dismiss{}, nullptr);

    EXPECT_EQ(f.scope.title(), "New");
    EXPECT_EQ(f.scope.navigation().backStack.size(), 1u); // a scope was open, so it was stacked
    EXPECT_FALSE(f.feedback.feedback());
    EXPECT_EQ(dismissals, 1);
    // "schedule 2" is the new scope with its two commands. The reload query is '' and not 'typed',
    // because the replacement has already reset it. The heads-up is logged by its title, so "Hi"
    // does not appear, and "catalog 1" is the fixture's single command. The dismissal leaves no
    // entry, as it goes through its own callback.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"schedule 2", "reload ''", "hud Kestrovane", "clear file search",
                                                 "catalog 1", "close actions"}));
}

// A clearing can arrive late, when a newer run already shows its indicator, so the id has to match
// before anything is removed.
TEST(LauncherExecutionDirectiveApplierTests, ARunsClearingTakesAwayOnlyItsOwnIndicator) {
    OutcomeFixture f;
    f.feedback.beginRunning("newer", "Running Other...");
    f.applier->apply(Directive::FeedbackCleared{"fb"}, nullptr);
    ASSERT_TRUE(f.feedback.feedback()) << "another run's indicator stays";
    f.applier->apply(Directive::FeedbackCleared{"newer"}, nullptr);
    EXPECT_FALSE(f.feedback.feedback());
}

// The first two events go straight to callbacks. The outcome is turned into a presentation first,
// and is then observed because the detail says it is still loading and more content can follow.
TEST(LauncherExecutionDirectiveApplierTests, HandlesOrchestratorEvents) {
    OutcomeFixture f;
    f.applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::RefreshIndex{}});
    f.applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::NavigateBackFromScope{}});
    f.applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::Outcome{
        {.action = ExtensionRuntimeRequest{}, .title = "Inspect"},
        {.presentation = LauncherExecutionPresentation::Detail{CommandDetailDocument{.id = "d", .isLoading = true}}}}});
    EXPECT_EQ(f.calls, (std::vector<std::string>{"refresh index", "back from scope", "observe"}));
    EXPECT_EQ(f.destinations.detailDocument()->id, "d");

    // A run that ends without an outcome takes its running indicator with it.
    f.feedback.beginRunning("fb", "Restarting Web");
    // The id differs from the running indicator's, so this ending must leave it alone; the next
    // event, with the matching id, removes it.
    f.applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::EndedWithoutOutcome{
        {.action = ExtensionRuntimeRequest{}, .title = "Restart", .feedbackID = "other"}}});
    EXPECT_TRUE(f.feedback.feedback());
    f.applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::EndedWithoutOutcome{
        {.action = ExtensionRuntimeRequest{}, .title = "Restart", .feedbackID = "fb"}}});
    EXPECT_FALSE(f.feedback.feedback());
}

// Both outcomes go to the same fixture, so the log must hold exactly one "observe": the loading
// form adds it and the finished one doesn't.
TEST(LauncherExecutionDirectiveApplierTests, ALoadingFormIsObservedAsALoadingDetailIs) {
    OutcomeFixture f;
    for (const bool isLoading : {false, true}) {
        f.applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::Outcome{
            {.action = ExtensionRuntimeRequest{}, .title = "Plan"},
            {.presentation = LauncherExecutionPresentation::Form{
                 CommandFormDocument{.id = "f", .submitAction = CommandAction::Noop{""}, .isLoading = isLoading}}}}});
    }
    EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "observe"), 1);
}

// A loading view is updated by snapshots. Each must change the content without adding a step to
// the navigation path or losing the command in the footer.
TEST(LauncherExecutionDirectiveApplierTests, ANewerSnapshotOfTheOpenDetailReplacesItWhereItStands) {
    OutcomeFixture f;
    const auto context = makeCommandOfCategory("uptime");
    f.destinations.showDetail({.id = "d", .text = "Uptime: undefined", .isLoading = true}, context);
    int changes = 0;
    // Counts state changes alone, so notifications about other fields don't disturb the total.
    const auto watched = f.destinations.changed.connect(
        [&](auto field) { changes += field == LauncherDestinationSession::Field::state ? 1 : 0; });
    const CommandDetailDocument arrived{.id = "d", .text = "Uptime: 3 days"};
    // Sent twice on purpose. The first replaces "undefined" with "3 days"; the second equals what
    // is shown and must not notify again, so the count ends at one.
    f.applier->handleScopeEvent(ExtensionRuntimePresentation{ExtensionRuntimePresentation::Detail{arrived}});
    f.applier->handleScopeEvent(ExtensionRuntimePresentation{ExtensionRuntimePresentation::Detail{arrived}});
    EXPECT_EQ(f.destinations.detailDocument(), arrived);
    // Opening the second snapshot as a new detail would have made this two.
    EXPECT_EQ(f.destinations.state().path.size(), 1u);
    EXPECT_EQ(f.destinations.footerContextCommand(), context);
    EXPECT_EQ(changes, 1) << "the same snapshot again changes nothing";
}

// The message belongs to no run, yet it gets an indicator of its own as well as the status line.
TEST(LauncherExecutionDirectiveApplierTests, WhatAnExtensionSaidWhileItsViewLoadedShowsInTheFooter) {
    OutcomeFixture f;
    f.applier->handleScopeEvent(CommandScopeMessage{"Could not load the feed", Phase::failure});
    ASSERT_TRUE(f.feedback.feedback());
    EXPECT_EQ(f.feedback.feedback()->phase, Phase::failure);
    EXPECT_EQ(f.feedback.feedback()->title, "Could not load the feed");
    EXPECT_EQ(f.status.message(), "Could not load the feed");
    // Moves the fixture's clock past the time a failure stays up, so the removal runs without any
    // real waiting.
    f.main.advance(std::chrono::milliseconds(4500));
    EXPECT_FALSE(f.feedback.feedback()) << "it goes as a failed run's indicator does";
}

// After an import, the commands it brought are looked up in the catalog and opened as a scope. If
// there are none, the root list is shown with an empty query instead.
TEST(LauncherExecutionDirectiveApplierTests, ImportResultOpensTheImportsCommandsOrTheEmptyRootList) {
    // Gives a catalog entry tied to an import. The lookup goes by that import id, so the command
    // ids are free to be anything.
    const auto shell = [](std::string id, std::string importID) {
        return makeCommandOfCategory(id, CommandCategory::extensions,
                                     StoreExtensionCommandRequest{.importID = std::move(importID), .commandID = id});
    };
    // One command is listed here, and the status text below takes its "1" from this list, not from
    // the catalog: the first case finds two entries and the last finds none, yet the text is the
    // same.
    const StoreInstalledExtension tools{
        .id = "tools", .title = "Tools", .packageName = "raycast-tools", .commands = {StoreExtensionCommand{}}};
    // The context expected when the directive brings none, built with the reducer's own helper so
    // that both sides agree.
    const auto toolsContext =
        LauncherStoreImportPresentationReducer::importContextCommand("Tools", "raycast-tools", std::nullopt);
    const auto given = makeCommandOfCategory("given");
    const struct Case {
        std::vector<LauncherCommand> catalog;
        std::optional<LauncherCommand> context;
        std::vector<std::string> scopeCommands; // empty: no scope opens
        std::vector<std::string> calls;
        std::vector<LauncherCommandFlowEvent> flowEvents;
    } cases[] = {
        {{shell("issues", "tools"), makeCommandOfCategory("a"), shell("other", "elsewhere"), shell("search", "tools")},
         std::nullopt,
         {"issues", "search"},
         {"schedule 2"},
         {}},
        {{shell("issues", "tools")}, given, {"issues"}, {"schedule 1"}, {}},
        {{makeCommandOfCategory("a"), shell("other", "elsewhere")},
         std::nullopt,
         {},
         {},
         {LauncherCommandFlowEvent::SetQuerySilently{""}, LauncherCommandFlowEvent::SyncSelection{true}}},
    };
    for (const auto& c : cases) {
        OutcomeFixture f;
        f.catalog = c.catalog;
        std::vector<LauncherCommandFlowEvent> flowEvents;
        // Takes over from the fixture's handler to catch every flow event, so in this test `calls`
        // can't hold "close actions".
        f.flowEvents.handler = [&](const LauncherCommandFlowEvent& event) { flowEvents.push_back(event); };
        // The import starts from an open scope with a query typed in. Both must be gone when a new
        // scope opens, and the scope must stay when none does.
        f.scope.open("Store", makeCommands({"entry"}), std::nullopt, std::nullopt, std::nullopt, {});
        f.scope.updateQuery("tools");
        f.calls.clear();

        f.applier->apply(Directive::ShowImportResult{tools, CommandDetailDocument{.id = "result"}, c.context}, nullptr);

        const auto context = c.context.value_or(toolsContext);
        EXPECT_EQ(f.calls, c.calls);
        EXPECT_EQ(flowEvents, c.flowEvents);
        EXPECT_EQ(f.destinations.detailDocument()->id, "result");
        EXPECT_EQ(f.destinations.footerContextCommand(), context);
        EXPECT_EQ(f.status.message(), "Imported Tools: 1 native command shells");
        if (c.scopeCommands.empty()) {
            EXPECT_EQ(f.scope.title(), "Store") << "the open scope stays";
            // The detail, footer and status are already checked for this case; what follows is
            // about a newly opened scope.
            continue;
        }
        std::vector<std::string> opened;
        for (const auto& command : f.scope.commands().value_or(std::vector<LauncherCommand>{})) {
            opened.push_back(command.id());
        }
        EXPECT_EQ(opened, c.scopeCommands);
        EXPECT_EQ(f.scope.title(), "Tools");
        EXPECT_EQ(f.scope.query(), "");
        EXPECT_EQ(f.scope.contextCommand(), context);
        // Unlike a scope replaced with no stacking choice, which was stacked in the test above,
        // the scope opened by an import takes the old one's place.
        EXPECT_TRUE(f.scope.navigation().backStack.empty()) << "no way back to the store scope";
    }
}

// A failed import closes the actions panel and shows its document and reason. It also removes an
// indicator with another id ("other", not "f"), which a plain clearing would leave in place.
TEST(LauncherExecutionDirectiveApplierTests, ImportEventsGoThroughTheImportReducer) {
    OutcomeFixture f;
    f.catalog = {};
    f.feedback.beginRunning("other", "Running");
    const ExtensionImportRequest request{ExtensionImportRequest::Input{"owner/tools"},
                                         ExtensionImportRequest::Purpose::userImport, std::nullopt};

    f.applier->handleScopeEvent(LauncherScopeImportEvent{
        StoreImportEvent::Failed{"No package.json was found.", CommandDetailDocument{.id = "failure"}}, request, "f",
        std::nullopt});

    EXPECT_EQ(f.calls, std::vector<std::string>{"close actions"});
    EXPECT_FALSE(f.feedback.feedback()) << "the earlier indicator is cleared";
    EXPECT_EQ(f.status.message(), "No package.json was found.");
    EXPECT_EQ(f.destinations.detailDocument()->id, "failure");
}

// Unlike the user import above, a catalog install that fails ends with an indicator of its own.
// The same id is used from start to finish, so the running indicator turns into the finished one.
TEST(LauncherExecutionDirectiveApplierTests, AFinishedImportShowsItsSuccessOrFailureIndicator) {
    const ExtensionImportRequest request{ExtensionImportRequest::Input{"owner/tools"},
                                         ExtensionImportRequest::Purpose::catalogInstall, std::nullopt};
    const StoreInstalledExtension tools{.id = "tools", .title = "Tools", .packageName = "raycast-tools"};
    struct Case {
        StoreImportEvent finished;
        CommandExecutionFeedback shown;
    };
    // Success shows the event's message, while failure shows a short fixed text and not the
    // reason.
    const std::vector<Case> cases = {
        {StoreImportEvent::Succeeded{tools, "Installed Tools.", CommandDetailDocument{.id = "result"}},
         {"import-1", Phase::success, "Installed Tools."}},
        {StoreImportEvent::Failed{"No package.json was found.", CommandDetailDocument{.id = "failure"}},
         {"import-1", Phase::failure, "Install failed"}},
    };
    for (const auto& c : cases) {
        OutcomeFixture f;
        f.catalog = {};
        f.applier->handleScopeEvent(LauncherScopeImportEvent{
            StoreImportEvent::Started{"Installing Tools...", "owner/tools", CommandDetailDocument{.id = "importing"}},
            request, "import-1", std::nullopt});
        // Asserted first, so the finished state below is known to replace a running indicator and
        // not to appear from nothing.
        ASSERT_EQ(f.feedback.feedback(), (CommandExecutionFeedback{"import-1", Phase::running, "Installing Tools..."}));

        f.applier->handleScopeEvent(LauncherScopeImportEvent{c.finished, request, "import-1", std::nullopt});

        EXPECT_EQ(f.feedback.feedback(), c.shown);
        // It goes away on its own, as every finished indicator does.
        f.main.advance(std::chrono::seconds(5));
        EXPECT_FALSE(f.feedback.feedback());
    }
}

// Here the command itself ran and reported the failure through its feedback phase, so there is no
// failure document and no closing of the actions panel. The effects it asked for give way: a
// dismissal would hide the message, and a heads-up is not needed while the panel is up.
TEST(LauncherExecutionOutcomePresenterTests, AFailureAnExtensionReportsKeepsThePanelAndIsToldAtOnce) {
    const auto command = makeCommandOfCategory(
        "mail", CommandCategory::extensions, ExtensionRuntimeRequest{.action = "execute-no-view"}, false, "Check Mail");
    const auto openURL = ExtensionRuntimeRequest{.itemKind = "open-url", .action = "open-url"};
    const auto fetchFailed = LauncherExecutionOutcome{.message = "Could not reach the server",
                                                      .effects = {LauncherExecutionEffect::dismissLauncher},
                                                      .feedbackPhase = Phase::failure};
    const auto toastFailed = LauncherExecutionOutcome{
        .message = "Not signed in", .effects = {LauncherExecutionEffect::showHUD}, .feedbackPhase = Phase::failure};
    struct Case {
        LauncherExecutionOutcome outcome;
        CommandAction action;
        std::optional<std::string> feedbackID;
        bool isLauncherShown;
        LauncherPresentationDirectives expected;
    };
    // The cases without the panel also have no feedback id, so the heads-up is the one place the
    // failure can appear. It takes its title from the command, "Check Mail", not from the
    // request's "Run".
    const std::vector<Case> cases = {
        // Up: the panel stays and its indicator tells the failure.
        {fetchFailed,
         command.execution().action,
         "fb",
         true,
         {Directive::FeedbackFinished{"fb", Phase::failure, "Could not reach the server"}}},
        {toastFailed,
         command.execution().action,
         "fb",
         true,
         {Directive::FeedbackFinished{"fb", Phase::failure, "Not signed in"}}},
        // Gone (the command closed it as it started): a heads-up at once.
        {fetchFailed,
         command.execution().action,
         std::nullopt,
         false,
         {Directive::ShowHUD{LauncherHUDFeedback::failure("Check Mail", "Could not reach the server", command)}}},
        {toastFailed,
         command.execution().action,
         std::nullopt,
         false,
         {Directive::ShowHUD{LauncherHUDFeedback::failure("Check Mail", "Not signed in", command)}}},
        // An action that shows no completion still tells its failure.
        {LauncherExecutionOutcome{.message = "Could not open https://a", .feedbackPhase = Phase::failure},
         openURL,
         std::nullopt,
         false,
         {Directive::ShowHUD{LauncherHUDFeedback::failure("Check Mail", "Could not open https://a", command)}}},
    };
    for (const auto& c : cases) {
        OutcomeFixture f;
        f.presenter.setLauncherShown(c.isLauncherShown);
        EXPECT_EQ(f.present(c.outcome, c.action, c.feedbackID, command), c.expected) << *c.outcome.message;
        // The message is dereferenced without a check, so each case added above has to set one.
        EXPECT_EQ(f.status.message(), c.isLauncherShown ? *c.outcome.message : "");
    }

    // Up, for a run without an indicator of its own: one shows the failure.
    OutcomeFixture f;
    // Goes through the applier because the directives alone don't show whether an indicator
    // appears for a run that never had an id.
    f.applier->apply(f.present(fetchFailed, command.execution().action, std::nullopt, command), nullptr);
    EXPECT_EQ(f.feedback.feedback()->phase, Phase::failure);
    EXPECT_EQ(f.feedback.feedback()->title, "Could not reach the server");
    EXPECT_EQ(f.calls, std::vector<std::string>{}) << "no dismissal, no heads-up";
}
