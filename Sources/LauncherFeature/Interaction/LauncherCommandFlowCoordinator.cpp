/*
 * Takes the user's choices in the launcher and decides who carries them out: a collaborator on the
 * spot, or the orchestrator as an asynchronous run with status text and running feedback. Outcomes
 * of those runs return through the orchestrator's event handler to the directive applier, which is
 * held weakly there. Form submissions first wait for a running form sync, then add the form's
 * values to the request. Requests to the search and selection side leave through events_.
 * setNavigation supplies the navigation closures after construction, and cancelPendingWork
 * disconnects both channels.
 */
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/RequiredClosures.hpp"
#include "LauncherFeature/Interaction/LauncherCommandInteractionRecorder.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackPolicy.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

namespace kestrovane {

namespace {

using Action = CommandAction;
using FlowEvent = LauncherCommandFlowEvent;

// Gates the camera branch of performLocally, so the camera collaborator is not asked there about
// unrelated actions. execute does not use this check and asks the collaborator directly.
bool isCameraAction(const CommandAction& action) {
    return action.is<Action::OpenCamera>() || action.is<Action::RequestCameraPermission>() ||
           action.is<Action::OpenCameraSettings>() || action.is<Action::TakeCameraPhoto>() ||
           action.is<Action::ToggleCameraMirroring>();
}

// Checks the closures by name while the coordinator is being constructed, so a missing one shows
// up there and not at the first user choice that needs it.
LauncherCommandFlowCoordinator::Collaborators
requiredCollaborators(LauncherCommandFlowCoordinator::Collaborators given) {
    requireClosures("LauncherCommandFlowCoordinator",
                    {{"performCameraAction", bool(given.performCameraAction)},
                     {"applyTrackingAction", bool(given.applyTrackingAction)},
                     {"trackingCarrierAction", bool(given.trackingCarrierAction)},
                     {"stopPresentationObserver", bool(given.stopPresentationObserver)},
                     {"clearClipboardHistory", bool(given.clearClipboardHistory)},
                     {"enforceClipboardRetention", bool(given.enforceClipboardRetention)},
                     {"removeClipboardItem", bool(given.removeClipboardItem)},
                     {"removeClipboardCommand", bool(given.removeClipboardCommand)},
                     {"holdRuntime", bool(given.holdRuntime)}});
    return given;
}

} // namespace

// The applier is shared so that the closures handed to other objects can hold it weakly and do
// nothing once it is gone. Its navigation closure goes through this object, because navigation_ is
// filled in later by setNavigation.
LauncherCommandFlowCoordinator::LauncherCommandFlowCoordinator(Dependencies dependencies)
    : effects_(std::move(dependencies.effects)), orchestrator_(dependencies.orchestrator),
      feedback_(dependencies.feedback), destinations_(dependencies.destinations), status_(dependencies.status),
      scope_(dependencies.scope), recorder_(dependencies.recorder), extensionInput_(dependencies.extensionInput),
      collaborators_(requiredCollaborators(std::move(dependencies.collaborators))),
      outcomePresenter_(destinations_, status_, extensionInput_.defaultFormValues,
                        std::move(dependencies.failureDocument)),
      directiveApplier_(
          std::make_shared<LauncherExecutionDirectiveApplier>(LauncherExecutionDirectiveApplier::Dependencies{
              .effects = effects_,
              .orchestrator = orchestrator_,
              .feedback = feedback_,
              .destinations = destinations_,
              .status = status_,
              .outcomePresenter = outcomePresenter_,
              .scope = scope_,
              .extensionInput = extensionInput_,
              .events = events_,
              .navigateBackFromCommandScope = [this] { navigateBackFromCommandScope(); },
              .collaborators = collaborators_.presentation,
          })),
      formInteraction_(
          destinations_, extensionInput_, std::move(dependencies.updateForm),
          [&status = status_](const std::string& message) { status.setMessage(message); },
          [&destinations = destinations_, weak = std::weak_ptr<LauncherExecutionDirectiveApplier>(directiveApplier_)](
              const LauncherExecutionOutcome& outcome, const CommandAction& action) {
              // The outcome of a form update is wrapped as if the orchestrator had reported it, so
              // it takes the same path through the applier as the outcome of a normal run.
              if (const auto applier = weak.lock()) {
                  applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::Outcome{
                      {.action = action, .title = "Update Form", .command = destinations.footerContextCommand()},
                      outcome}});
              }
          }),
      confirmation_(
          destinations_,
          [this](const LauncherAction& cancel) {
              // Cancelling a confirmation is itself a run: the cancel action goes through the
              // orchestrator, with no dismissal and no use counted.
              runThroughOrchestrator(cancel.commandAction, cancel.title, destinations_.footerContextCommand(), {});
          },
          collaborators_.holdRuntime) {
    // The orchestrator is only referenced here, so its handler must not keep the applier alive. An
    // event that arrives after the applier is gone is ignored.
    orchestrator_.onEvent = [weak = std::weak_ptr<LauncherExecutionDirectiveApplier>(directiveApplier_)](
                                const LauncherExecutionOrchestratorEvent& event) {
        if (const auto applier = weak.lock()) {
            applier->handleOrchestratorEvent(event);
        }
    };
}

// Both closures are checked before the stored navigation is replaced.
void LauncherCommandFlowCoordinator::setNavigation(Navigation navigation) {
    requireClosures("LauncherCommandFlowCoordinator",
                    {{"navigateBack", bool(navigation.navigateBack)},
                     {"navigateBackFromCommandScope", bool(navigation.navigateBackFromCommandScope)}});
    navigation_ = std::move(navigation);
}

LauncherCommandFlowCoordinator::~LauncherCommandFlowCoordinator() {
    // Leaves a handler that does nothing in place of the one installed by the constructor, since
    // the orchestrator is not owned here and may go on sending events.
    orchestrator_.onEvent = [](const LauncherExecutionOrchestratorEvent&) {};
}

// Commands whose identity is not marked eligible are skipped without notice, so callers need not
// check the policy themselves.
void LauncherCommandFlowCoordinator::recordUse(const LauncherCommand& command) {
    if (command.identity().usageTrackingPolicy == LauncherCommandUsageTrackingPolicy::eligible) {
        recorder_.usage.record(command);
    }
}

// Only queries typed against the root command list enter the history; a query used inside a scope
// or another list is left out.
void LauncherCommandFlowCoordinator::recordHistory(const LauncherCommandFlowContext& context) {
    if (context.isRootCommandListActive) {
        recorder_.history.record(context.query);
    }
}

void LauncherCommandFlowCoordinator::record(const LauncherCommand& command, const LauncherCommandFlowContext& context) {
    recordHistory(context);
    recordUse(command);
}

// Gives the closure that counts a use once the run has not failed, or an empty one when there is
// no command or its policy rules it out. The command is captured by value because the caller's
// reference may be gone by the time the run ends.
std::function<void()> LauncherCommandFlowCoordinator::useOnSuccess(const std::optional<LauncherCommand>& command) {
    if (!command || command->identity().usageTrackingPolicy != LauncherCommandUsageTrackingPolicy::eligible) {
        return nullptr;
    }
    // The recorder outlives the orchestrator's runs: they are cancelled with the flow.
    return [&usage = recorder_.usage, command = *command] { usage.record(command); };
}

// Common start of runs that show running feedback. The feedback id travels with the request, so
// the end of the run can be matched to the indicator begun here.
void LauncherCommandFlowCoordinator::runThroughOrchestrator(CommandAction action, const std::string& title,
                                                            const std::optional<LauncherCommand>& command,
                                                            Dismiss dismiss, std::function<void()> onSuccess) {
    status_.setMessage("Running " + title + "...");
    // Must come before the run is built, because the action is moved into the request below.
    auto feedbackID = feedback_.begin(action, title, command);
    orchestrator_.run({.action = std::move(action),
                       .title = title,
                       .command = command,
                       .feedbackID = std::move(feedbackID),
                       .onDismiss = std::move(dismiss),
                       .onSuccess = std::move(onSuccess)});
}

// Runs the command itself, as opposed to one of its palette actions. Index refreshes, tracking
// details and camera actions are settled here; the rest goes to the orchestrator, with any inline
// values worked in.
void LauncherCommandFlowCoordinator::execute(const LauncherCommand& command, const InlineValues& inlineValues,
                                             const LauncherCommandFlowContext& context, Dismiss dismiss) {
    assertMainThread();
    events_.send(FlowEvent::CloseActions{});
    // A command marked this way closes the launcher before its work starts, whichever branch below
    // handles it.
    const bool dismissesFirst = dismiss && command.execution().dismissesLauncher;
    if (dismissesFirst) {
        dismiss();
    }
    const auto& action = command.execution().action;
    // Returns before anything is recorded, so a refresh adds neither to the query history nor to
    // the usage counts.
    if (action.is<Action::RefreshIndex>()) {
        collaborators_.presentation.refreshIndex();
        return;
    }
    if (action.is<Action::OpenTrackingDetails>()) {
        record(command, context);
        collaborators_.applyTrackingAction(action, command);
        return;
    }
    const bool tookCamera = collaborators_.performCameraAction(action, command);
    // Recorded only after the collaborator has accepted the action. A refusal falls through to the
    // normal run, which does its own recording, so nothing is counted twice.
    if (tookCamera) {
        record(command, context);
        return;
    }
    // The query is recorded at once, but the use waits for the run to succeed. A command that
    // fails therefore leaves its query in the history without gaining a use.
    recordHistory(context);
    // When the inline values produce a submission it replaces the command's action; otherwise the
    // plain action runs.
    auto toRun = extensionInput_.inlineSubmission(command, inlineValues).value_or(action);
    runThroughOrchestrator(std::move(toRun), command.presentation().title, command, std::move(dismiss),
                           useOnSuccess(command));
}

// Runs one action from the palette or footer. Unlike execute it does not record the query, and it
// counts a use only when the caller asks for it: at once for an action handled locally, on success
// for one that is run.
void LauncherCommandFlowCoordinator::executeAction(const LauncherAction& action,
                                                   const std::optional<LauncherCommand>& command,
                                                   const LauncherCommandFlowContext& context, bool recordsUsage,
                                                   Dismiss dismiss) {
    assertMainThread();
    events_.send(FlowEvent::CloseActions{});
    if (performLocally(action.commandAction, command, context)) {
        if (recordsUsage && command) {
            recordUse(*command);
        }
        // Local work is finished before the launcher closes, whereas an orchestrated action below
        // closes it first.
        if (dismiss && action.dismissesLauncher) {
            dismiss();
        }
        // Set after performLocally, so for actions the policy selects, this text replaces a
        // message set there, such as "Removed clipboard item".
        if (LauncherExecutionFeedbackPolicy::setsCompletionStatus(action.commandAction)) {
            status_.setMessage("Done: " + action.title);
        }
        return;
    }
    // An action that answers an open confirmation also closes the detail that asked the question.
    // Inside an open scope the context is kept, so the user stays where the question came up.
    if (confirmation_.takeAnswer(action.commandAction)) {
        closeDetail(scope_.isOpen());
    }
    const bool dismissesFirst = dismiss && action.dismissesLauncher;
    if (dismissesFirst) {
        dismiss();
    }
    // The use closure is built only on request; an empty one means the run ends without counting
    // anything.
    runThroughOrchestrator(action.commandAction, action.title, command, std::move(dismiss),
                           recordsUsage ? useOnSuccess(command) : nullptr);
}

// Tries the handlers that need no run, in a fixed order, and returns true at the first that takes
// the action. False means that the caller still has to run it.
bool LauncherCommandFlowCoordinator::performLocally(const CommandAction& action,
                                                    const std::optional<LauncherCommand>& given,
                                                    const LauncherCommandFlowContext& context) {
    assertMainThread();
    // Falls back to the selected command, so an action given without one still has something to
    // act on.
    const auto command = given ? given : context.selectedCommand;
    // OpenCamera needs a command while the other camera actions do not. With none given and none
    // selected, OpenCamera skips this branch, but ToggleCameraMirroring is still offered to the
    // collaborator.
    if (isCameraAction(action) && (command || !action.is<Action::OpenCamera>()) &&
        collaborators_.performCameraAction(action, command)) {
        return true;
    }
    // Asked about every action that gets this far; a false answer simply means it was not a
    // tracking action to handle, and the checks below go on.
    if (collaborators_.applyTrackingAction(action, command)) {
        return true;
    }
    if (const auto* remove = action.as<Action::RemoveSuggestion>()) {
        recorder_.usage.remove(remove->usageKey);
        // The removed suggestion may have been the selected row, so the selection is synced again,
        // preferring the first one.
        events_.send(FlowEvent::SyncSelection{true});
        return true;
    }
    if (const auto* remove = action.as<Action::RemoveClipboardHistoryItem>()) {
        // On a false answer the visible list is refreshed from here, preferring the first row; on
        // true no further refresh is sent. The status is set in both cases.
        if (!collaborators_.removeClipboardItem(remove->id, context.query)) {
            events_.send(FlowEvent::RefreshVisible{true});
        }
        status_.setMessage("Removed clipboard item");
        return true;
    }
    if (action.is<Action::OpenSettings>()) {
        effects_.application.showSettings();
        return true;
    }
    if (action.is<Action::QuitApplication>()) {
        effects_.application.quit();
        return true;
    }
    return false;
}

// Records the query and the use before the details open, and only if a command is given. The
// result tells whether the tracking collaborator took the request.
bool LauncherCommandFlowCoordinator::openTrackingDetails(const std::string& trackingNumber,
                                                         const std::optional<LauncherCommand>& command,
                                                         const LauncherCommandFlowContext& context, bool recordsUsage) {
    assertMainThread();
    if (recordsUsage && command) {
        record(*command, context);
    }
    return collaborators_.applyTrackingAction(Action::OpenTrackingDetails{trackingNumber}, command);
}

// The carrier action is treated like a palette action, with its own dismissal rule, but never
// counts as a use of the command.
void LauncherCommandFlowCoordinator::openTrackingPage(const std::string& trackingNumber,
                                                      const std::optional<LauncherCommand>& command,
                                                      const LauncherCommandFlowContext& context, Dismiss dismiss) {
    assertMainThread();
    executeAction(collaborators_.trackingCarrierAction(trackingNumber), command, context, false, std::move(dismiss));
}

// A form whose id matches the open one is a newer snapshot of it and goes to the form interaction,
// so the form is not presented again. With form "a" open, a snapshot of "a" is merged there, while
// form "b" or a presentation of another kind goes to the applier.
void LauncherCommandFlowCoordinator::handleScopeEvent(const LauncherScopeEvent& event) {
    const auto* presentation = event.as<ExtensionRuntimePresentation>();
    const auto* form = presentation ? presentation->as<ExtensionRuntimePresentation::Form>() : nullptr;
    const auto open = destinations_.formDocument();
    if (form && open && open->id == form->document.id) {
        formInteraction_.takeSnapshot(form->document);
        return;
    }
    directiveApplier_->handleScopeEvent(event);
}

// Stops the presentation observer before the document goes away. The flag is inverted on the way:
// keepContext true becomes false for the destinations, which are told whether to clear the
// context.
void LauncherCommandFlowCoordinator::closeDetail(bool keepContext) {
    assertMainThread();
    collaborators_.stopPresentationObserver(true);
    destinations_.closeDetail(!keepContext);
}

void LauncherCommandFlowCoordinator::closeForm(bool keepContext) {
    assertMainThread();
    collaborators_.stopPresentationObserver(true);
    // Takes the inverted flag as closeDetail does, and then also closes the palette, whose actions
    // may belong to the form.
    destinations_.closeForm(!keepContext);
    events_.send(FlowEvent::CloseActions{});
}

void LauncherCommandFlowCoordinator::closeAuth(bool keepContext) {
    assertMainThread();
    destinations_.closeAuth(!keepContext);
    events_.send(FlowEvent::CloseActions{});
}

// Submits the form once a running sync is over, so that the submission reads the values as they
// stand after it.
void LauncherCommandFlowCoordinator::dispatchAfterFormSync(Dismiss dismiss) {
    assertMainThread();
    afterFormSync([this, dismiss = std::move(dismiss)] { submitForm(dismiss); });
}

// The palette closes immediately, even when the action itself has to wait for a sync. Action and
// dismissal are moved into the step because the caller's copies will be gone by then.
void LauncherCommandFlowCoordinator::runFormAction(LauncherAction action, Dismiss dismiss) {
    assertMainThread();
    events_.send(FlowEvent::CloseActions{});
    afterFormSync([this, action = std::move(action), dismiss = std::move(dismiss)] {
        runWithFormValues(action.commandAction, action.title, dismiss);
    });
}

// Without a sync in progress the step runs before this returns, so callers must not rely on it
// being deferred.
void LauncherCommandFlowCoordinator::afterFormSync(std::function<void()> step) {
    if (!formInteraction_.isSyncing()) {
        step();
        return;
    }
    // The model is owned here, so the stored step never outlives this coordinator.
    formInteraction_.setAfterSync(std::move(step));
}

// The tracking collaborator is offered the submit action first. With no form open both checks fail
// and nothing happens.
void LauncherCommandFlowCoordinator::submitForm(Dismiss dismiss) {
    // The tracking forms' submissions come back to the tracking flows, which read the form's values.
    if (const auto form = destinations_.formDocument();
        form && collaborators_.applyTrackingAction(form->submitAction, destinations_.footerContextCommand())) {
        return;
    }
    if (const auto document = destinations_.formDocument()) {
        runWithFormValues(document->submitAction, document->submitTitle, std::move(dismiss));
    }
}

// The document and the values are read when the step runs, not when it was requested. If the form
// was closed in the meantime, nothing runs.
void LauncherCommandFlowCoordinator::runWithFormValues(CommandAction action, const std::string& title,
                                                       Dismiss dismiss) {
    const auto document = destinations_.formDocument();
    if (!document) {
        return;
    }
    // Only runtime requests have a context that can carry the values; other actions run unchanged.
    // When encoding gives nothing, the request runs without the added values.
    if (const auto* runtime = action.as<ExtensionRuntimeRequest>()) {
        if (auto encoded = extensionInput_.encodeFormSubmission(*document, destinations_.formValues())) {
            // Works on a copy because the pointer refers into action, which is overwritten two
            // steps later.
            auto submission = *runtime;
            submission.context["formValuesJSON"] = std::move(*encoded);
            action = std::move(submission);
        }
    }
    runThroughOrchestrator(std::move(action), title, destinations_.footerContextCommand(), std::move(dismiss));
}

// Goes straight to the orchestrator without beginning feedback, so the request has no feedback id
// and the status line alone shows that it is running.
void LauncherCommandFlowCoordinator::submitAuth(Dismiss dismiss) {
    const auto document = destinations_.authDocument();
    if (!document) {
        return;
    }
    status_.setMessage("Running " + document->primaryActionTitle + "...");
    orchestrator_.run({.action = document->primaryAction,
                       .title = document->primaryActionTitle,
                       .command = destinations_.footerContextCommand(),
                       .onDismiss = std::move(dismiss)});
}

// The secondary action is optional, and it needs both an action and a title to run. No running
// status is set for it.
void LauncherCommandFlowCoordinator::submitAuthSecondary(Dismiss dismiss) {
    const auto document = destinations_.authDocument();
    if (!document || !document->secondaryAction || !document->secondaryActionTitle) {
        return;
    }
    orchestrator_.run({.action = *document->secondaryAction,
                       .title = *document->secondaryActionTitle,
                       .command = destinations_.footerContextCommand(),
                       .onDismiss = std::move(dismiss)});
}

// Shows a failure that did not come from a run by building the same kind of directives and giving
// them to the applier.
void LauncherCommandFlowCoordinator::tellFailure(const std::string& subject, const std::string& reason) {
    assertMainThread();
    directiveApplier_->apply(outcomePresenter_.failureDirectives(subject, reason), nullptr);
}

// Copies the text of the open detail but names its title in the status; without an open detail
// neither the pasteboard nor the status is touched.
void LauncherCommandFlowCoordinator::copyDetailText() {
    assertMainThread();
    const auto document = destinations_.detailDocument();
    if (!document) {
        return;
    }
    effects_.platform.pasteboard.writeString(document->text);
    status_.setMessage("Copied " + document->title);
}

void LauncherCommandFlowCoordinator::clearClipboardHistory(const std::string& query) {
    assertMainThread();
    // As with removing one item, a false answer means the visible list has to be refreshed from
    // here.
    if (!collaborators_.clearClipboardHistory(query)) {
        events_.send(FlowEvent::RefreshVisible{true});
    }
    status_.setMessage("Cleared clipboard history");
}

void LauncherCommandFlowCoordinator::enforceClipboardRetention(const std::string& query) {
    assertMainThread();
    collaborators_.enforceClipboardRetention(query);
}

// Returns false, with the status left alone, when the collaborator did not remove anything for
// this command.
bool LauncherCommandFlowCoordinator::removeClipboardItem(const LauncherCommand& command, const std::string& query) {
    assertMainThread();
    if (!collaborators_.removeClipboardCommand(command, query)) {
        return false;
    }
    status_.setMessage("Removed clipboard item");
    return true;
}

// Uses the directive path, so the reload is done by the applier and needs no second implementation
// here.
void LauncherCommandFlowCoordinator::reloadImportedCommands() {
    assertMainThread();
    directiveApplier_->apply(LauncherPresentationDirective::ReloadImportedCommands{}, nullptr);
}

// The order matters. The form sync goes first so that no waiting step can start a run, and the
// orchestrator is cancelled while its handler is still installed, so events raised by the cancel
// can be handled. Only then are both channels disconnected. The constructor is what installs the
// run handler, so runs started after this call would report to nobody.
void LauncherCommandFlowCoordinator::cancelPendingWork() {
    assertMainThread();
    formInteraction_.cancelSync();
    orchestrator_.cancelAll();
    feedback_.clear();
    orchestrator_.onEvent = [](const LauncherExecutionOrchestratorEvent&) {};
    events_.reset();
}

} // namespace kestrovane
