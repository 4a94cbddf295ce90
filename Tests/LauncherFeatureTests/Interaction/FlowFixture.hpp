/*
 * Wires a command flow coordinator to real sessions and reducers, while its clients and
 * collaborators write what they were asked into plain vectors that tests read back. An action run
 * goes from the flow through the orchestrator into the execution session, where its completion is
 * parked until the test calls it; a runtime run completes at once. Most of the callbacks capture
 * the fixture itself and look at its fields when called, so a test can change a field after
 * construction and the fixture must stay where it was built. The constructor sets the recording
 * hooks first, then builds the orchestrator, then the flow that refers to it.
 */
#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandInteractionRecorder.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherScopePresentationReducer.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Interaction/LauncherStoreImportPresentationReducer.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEnvironment.hpp"

#include "Support/ManualExecutor.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kestrovane::test {

// The command flow over real sessions, with runs that finish when the test says
// so and neighbours that record what they were asked.
struct FlowFixture {
    // Members are initialised in the order they are declared, so the clock comes before the
    // executor built from it, and both come before the sessions that take them.
    FakeClock clock;
    ManualExecutor main{clock};
    LauncherDestinationSession destinations;
    LauncherStatusSession status{"Indexing calendar, apps, system and extensions..."};
    LauncherExecutionFeedbackSession feedback{main};
    // The real scope graph over a provider that answers nothing, and the real
    // reducer of its events.
    LauncherScopeEnvironment scopes =
        LauncherScopeEnvironment::make(main, clock, LauncherScopeProvider::inert(), LauncherTelemetryClient::inert());
    // Refers to the session owned by `scopes`, so it has to be declared after it and is valid only
    // as long as `scopes` keeps that session.
    LauncherCommandScopeSession& scope = *scopes.session;
    std::shared_ptr<LauncherScopeEventSink> scopeEvents = scopes.events;
    // The lookup passed last never finds a detail document, so the reducer works without one in
    // these tests.
    LauncherScopePresentationReducer reducer{
        destinations, status, feedback,
        [](LauncherScopeOperationKind, const std::string&) { return std::optional<CommandDetailDocument>(); }};
    LauncherStoreImportPresentationReducer importReducer{destinations, status};
    // Newest query first, because the client from makeHistory() inserts at the front.
    std::vector<std::string> history;
    std::vector<std::string> used;
    // One shared log for effects, navigation and collaborators, so a test can check the order of
    // calls across all of them.
    std::vector<std::string> calls;
    std::vector<std::string> flowEvents;
    std::vector<CommandAction> ranActions;
    std::vector<std::string> ranRuntimeActions;
    // The form values each runtime run carried, "" for none.
    std::vector<std::string> ranRuntimeFormValues;
    // How a form's values travel to a runtime; none are sent until a test says how.
    decltype(LauncherExtensionInputClient::encodeFormSubmission) encodeForm =
        [](const CommandFormDocument&, const LauncherFieldValues&) { return std::optional<std::string>(); };
    // Completions of action runs in the order they started, matching `ranActions` index by index;
    // a run stays unfinished until the test calls its entry.
    std::vector<LauncherAsyncExecutionSession::OutcomeCompletion> pendingRuns;
    // What the clipboard collaborators report back as "the clipboard scope is on screen"; read at
    // each call, so a test may switch it midway.
    bool clipboardScopeShowing = false;
    // The clients write to `history`, `used` and `calls`, which are declared above and so already
    // exist here and outlive the recorder.
    LauncherCommandInteractionRecorder recorder{makeHistory(), makeUsage()};
    LauncherExecutionEffectCoordinator effects{LauncherApplicationActions::inert(), LauncherPlatformActions::inert()};
    std::unique_ptr<LauncherExecutionOrchestrator> orchestrator;
    // Declared last so that it is destroyed first, while the orchestrator, sessions and recorder
    // it was given still exist.
    std::unique_ptr<LauncherCommandFlowCoordinator> flow;

    FlowFixture() {
        auto session = std::make_unique<LauncherAsyncExecutionSession>(
            [this](const CommandAction& action, const CancellationToken&,
                   LauncherAsyncExecutionSession::OutcomeCompletion done) {
                // The action and its completion are stored together, which keeps both vectors the
                // same length.
                ranActions.push_back(action);
                pendingRuns.push_back(std::move(done));
            },
            [this](const ExtensionRuntimeRequest& request, const CancellationToken&, auto done) {
                ranRuntimeActions.push_back(request.action);
                // A request without form values is recorded as "", so this vector also stays in
                // step with `ranRuntimeActions`; a test can't tell missing values from empty ones
                // here.
                const auto values = request.context.find("formValuesJSON");
                ranRuntimeFormValues.push_back(values == request.context.end() ? "" : values->second);
                // Runtime runs finish immediately, inside the call that starts them, and report no
                // outcome; nothing is added to `pendingRuns`.
                done(std::nullopt);
            });
        // These hooks replace inert ones and must be in place before the orchestrator and the flow
        // are built from `effects` below.
        effects.application.showSettings = [this] { calls.push_back("settings"); };
        effects.platform.pasteboard.writeString = [this](const std::string& text) { calls.push_back("copy " + text); };
        effects.platform.feedback.showHUD = [this](const LauncherHUDFeedback& hud) {
            calls.push_back("hud " + hud.title);
        };
        orchestrator = std::make_unique<LauncherExecutionOrchestrator>(std::move(session), scopeWorkflows(), effects);
        // This form updater never calls its completion, so a form sync started on the default flow
        // stays open. A test that needs an answer builds its own flow with makeFlow().
        flow = makeFlow([](const CommandFormDocument&, const LauncherFieldValues&, const CancellationToken&, auto) {});
        // Set only for the fixture's own flow: one that a test gets from makeFlow() adds nothing
        // to `flowEvents` until it is given a handler too.
        flow->events().handler = [this](const LauncherCommandFlowEvent& event) {
            flowEvents.push_back(describe(event));
        };
    }

    // No scope opens; a runtime run finds no scope refreshing itself.
    static LauncherExecutionOrchestrator::ScopeWorkflows scopeWorkflows() {
        // Only the workflow that stops the automatic refresh gets a body; the others keep their
        // default values.
        LauncherExecutionOrchestrator::ScopeWorkflows workflows;
        workflows.stopScopeAutoRefresh = [] {};
        return workflows;
    }

    // A flow over the fixture's sessions and neighbours whose form syncs go to `updateForm`.
    std::unique_ptr<LauncherCommandFlowCoordinator> makeFlow(LauncherFormInteractionModel::UpdateForm updateForm) {
        // Dereferences `orchestrator`, so it can be called only after the constructor has created
        // it. Flows made here share the sessions, the recorder and the logs with the default one.
        auto made = std::make_unique<LauncherCommandFlowCoordinator>(LauncherCommandFlowCoordinator::Dependencies{
            .effects = effects,
            .orchestrator = *orchestrator,
            .feedback = feedback,
            .destinations = destinations,
            .status = status,
            .scope = scope,
            .recorder = recorder,
            .extensionInput = input(),
            .updateForm = std::move(updateForm),
            .failureDocument =
                [](const std::string& message, const LauncherAsyncExecutionRequest& request) {
                    // The request's title is kept and the message goes under a heading: "boom"
                    // gives the text "# Command Failed", a line break, then "boom".
                    return CommandDetailDocument{
                        .id = "failed", .title = request.title, .text = "# Command Failed\n" + message};
                },
            .collaborators = collaborators(),
        });
        // Navigation is handed over after construction, before the flow is returned to the caller.
        made->setNavigation({
            .navigateBack =
                [this](bool keep) {
                    // The flag is inverted for the session: keep = true logs "back keep" and calls
                    // closeTracking(false), while keep = false logs "back clear" and calls
                    // closeTracking(true).
                    calls.push_back(std::string("back ") + (keep ? "keep" : "clear"));
                    destinations.closeTracking(!keep);
                },
            .navigateBackFromCommandScope = [this] { calls.push_back("back from scope"); },
        });
        made->setLauncherShown(true); // the panel is up, as when the user picks something
        return made;
    }

    // What the panel does for a run that closes the launcher.
    LauncherCommandFlowCoordinator::Dismiss hidePanel() {
        // Looks up `flow` when the dismissal happens, so it hides the fixture's current flow and
        // not another one the test may hold from makeFlow().
        return [this] { flow->setLauncherShown(false); };
    }

    // Turns an event into a short string, so tests can compare whole sequences; a SyncSelection
    // with preferFirst set, for example, becomes "sync first".
    static std::string describe(const LauncherCommandFlowEvent& event) {
        if (const auto* set = event.as<LauncherCommandFlowEvent::SetQuerySilently>()) {
            return "setQuery " + set->text;
        }
        if (const auto* sync = event.as<LauncherCommandFlowEvent::SyncSelection>()) {
            return std::string("sync ") + (sync->preferFirst ? "first" : "keep");
        }
        if (const auto* refresh = event.as<LauncherCommandFlowEvent::RefreshVisible>()) {
            return std::string("refresh ") + (refresh->preferFirst ? "first" : "keep");
        }
        if (event.as<LauncherCommandFlowEvent::CloseActions>()) {
            return "closeActions";
        }
        if (const auto* select = event.as<LauncherCommandFlowEvent::SelectCommand>()) {
            return "select " + select->command.id();
        }
        // Reached by whatever event matched none of the checks above, so a newly added kind would
        // also get this name unless it has its own branch.
        return "clearQueryBehindTracking";
    }

    // Starts from the inert client and replaces just the two calls that the flow's inputs depend
    // on here.
    LauncherExtensionInputClient input() {
        auto client = LauncherExtensionInputClient::inert();
        client.inlineSubmission = [](const LauncherCommand& command,
                                     const LauncherFieldValues& values) -> std::optional<CommandAction> {
            // Without values there is no inline action, which lets a test follow the path where
            // the client declines.
            if (values.empty()) {
                return std::nullopt;
            }
            // Only the first entry's value is used: command "open" with a single value "cats"
            // gives a Noop carrying "open with cats".
            return CommandAction::Noop{command.id() + " with " + values.begin()->second};
        };
        client.encodeFormSubmission = [this](const CommandFormDocument& form, const LauncherFieldValues& values) {
            // Goes through the field on each call, so assigning `encodeForm` after the flow exists
            // still takes effect.
            return encodeForm(form, values);
        };
        return client;
    }

    LauncherQueryHistoryClient makeHistory() {
        // Repeated queries are kept as separate entries, so a test sees each time one was
        // recorded.
        return {.entries = [this] { return history; },
                .record = [this](const std::string& query) { history.insert(history.begin(), query); }};
    }

    LauncherCommandUsageClient makeUsage() {
        auto usage = LauncherCommandUsageClient::inert();
        // Records ids in the order of use, oldest first, unlike `history`; removals go to `calls`
        // with their key.
        usage.record = [this](const LauncherCommand& command) { used.push_back(command.id()); };
        usage.remove = [this](const std::string& key) { calls.push_back("forget " + key); };
        return usage;
    }

    // Stands in for the flow's neighbours: most log the request, and those returning a bool tell
    // the flow whether they handled it or whether the clipboard scope is showing. The observer
    // entry ends in a space when `reapply` is false, so an exact comparison needs "stop observer "
    // with that space. Reloading a scope calls its completion at once.
    LauncherCommandFlowCoordinator::Collaborators collaborators() {
        return {
            .performCameraAction =
                [this](const CommandAction& action, const std::optional<LauncherCommand>& command) {
                    // Camera handling needs both an OpenCamera action and a command; with either
                    // missing the action is declined and nothing is logged.
                    if (!action.is<CommandAction::OpenCamera>() || !command) {
                        return false;
                    }
                    calls.push_back("camera " + command->id());
                    return true;
                },
            .applyTrackingAction =
                [this](const CommandAction& action, const std::optional<LauncherCommand>&) {
                    if (const auto* details = action.as<CommandAction::OpenTrackingDetails>()) {
                        // The number is part of the entry, so a test can check which parcel was
                        // opened and not just that one was.
                        calls.push_back("tracking details " + details->trackingNumber);
                        return true;
                    }
                    return false;
                },
            .trackingCarrierAction =
                [](const std::string& number) {
                    return LauncherAction{.id = "tracking:open-correo",
                                          .title = "Open Correo Argentino",
                                          .subtitle = number,
                                          .systemImage = "safari",
                                          .commandAction = URLLaunch{"https://carrier.example/" + number, std::nullopt},
                                          .dismissesLauncher = true};
                },
            .stopPresentationObserver =
                [this](bool reapply) { calls.push_back(std::string("stop observer ") + (reapply ? "reapply" : "")); },
            .clearClipboardHistory =
                [this](const std::string&) {
                    // Logged whether or not the scope is showing; only the returned value depends
                    // on the flag.
                    calls.push_back("clear clipboard");
                    return clipboardScopeShowing;
                },
            .enforceClipboardRetention = [this](const std::string&) { return clipboardScopeShowing; },
            .removeClipboardItem =
                [this](const std::string& id, const std::string& query) {
                    calls.push_back("remove clipboard " + id + " for '" + query + "'");
                    return clipboardScopeShowing;
                },
            .removeClipboardCommand =
                [this](const LauncherCommand& command, const std::string&) {
                    // Unlike removal by id above, a removal by command is declined without a log
                    // entry when the scope is not showing.
                    if (!clipboardScopeShowing) {
                        return false;
                    }
                    calls.push_back("remove clipboard command " + command.id());
                    return true;
                },
            .holdRuntime =
                [this](const StoreExtensionCommandRequest& request, bool held) {
                    // Example entry: holding command "c" of import "i" logs "hold i/c", and
                    // letting it go logs "release i/c".
                    calls.push_back(std::string(held ? "hold " : "release ") + request.importID + "/" +
                                    request.commandID);
                },
            .presentation =
                {
                    .reduceOperation =
                        [this](const LauncherScopeOperationEvent& event) { return reducer.reduceOperation(event); },
                    .reduceTransition =
                        [this](const LauncherScopeTransition& transition, const std::string& query,
                               const std::optional<LauncherCommand>& context) {
                            return reducer.reduceTransition(transition, {query, context});
                        },
                    .refreshIndex = [this] { calls.push_back("refresh index"); },
                    .catalogCommands = [] { return std::vector<LauncherCommand>{}; },
                    .replaceCatalogCommands = [](std::vector<LauncherCommand>) {},
                    .clearFileSearch = [this] { calls.push_back("clear file search"); },
                    .observePresentation = [](const CommandAction&) {},
                    .reloadScope = [](std::string, CancellationToken, OnceCallable<void()> done) { done(); },
                    .scheduleScopeRefresh = [](const std::vector<LauncherCommand>&) {},
                    .reduceImport =
                        [this](const LauncherScopeImportEvent& event) { return importReducer.reduce(event); },
                },
        };
    }

    // The state of a user typing in the root list with nothing selected; tests set
    // `selectedCommand` on the result when they need one.
    LauncherCommandFlowContext rootContext(std::string query = "chr") {
        return {.query = std::move(query), .isRootCommandListActive = true, .selectedCommand = std::nullopt};
    }
};

} // namespace kestrovane::test
