#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"

#include "KestrovaneShared/MainThread.hpp"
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

bool isCameraAction(const CommandAction& action) {
    return action.is<Action::OpenCamera>() || action.is<Action::RequestCameraPermission>() ||
           action.is<Action::OpenCameraSettings>() || action.is<Action::TakeCameraPhoto>() ||
           action.is<Action::ToggleCameraMirroring>();
}

} // namespace

LauncherCommandFlowCoordinator::LauncherCommandFlowCoordinator(
    LauncherExecutionEffectCoordinator effects, LauncherExecutionOrchestrator& orchestrator,
    LauncherExecutionFeedbackSession& feedback, LauncherDestinationSession& destinations, LauncherStatusSession& status,
    LauncherCommandScopeSession& scope, LauncherCommandInteractionRecorder& recorder,
    LauncherExtensionInputClient extensionInput, LauncherFormInteractionModel::UpdateForm updateForm,
    LauncherExecutionOutcomePresenter::FailureDocument failureDocument, Collaborators collaborators)
    : effects_(std::move(effects)), orchestrator_(orchestrator), feedback_(feedback), destinations_(destinations),
      status_(status), scope_(scope), recorder_(recorder), extensionInput_(extensionInput),
      collaborators_(std::move(collaborators)),
      outcomePresenter_(destinations, status, extensionInput.defaultFormValues, std::move(failureDocument)),
      directiveApplier_(std::make_shared<LauncherExecutionDirectiveApplier>(
          effects_, orchestrator, feedback, destinations, status, outcomePresenter_, scope, extensionInput, events_,
          collaborators_.presentation)),
      dispatcher_(orchestrator, feedback, destinations, status, extensionInput),
      formInteraction_(
          destinations, extensionInput, std::move(updateForm),
          [&status](const std::string& message) { status.setMessage(message); },
          [this, weak = std::weak_ptr<LauncherExecutionDirectiveApplier>(directiveApplier_)](
              const LauncherExecutionOutcome& outcome, const CommandAction& action) {
              if (const auto applier = weak.lock()) {
                  applier->handleOrchestratorEvent({LauncherExecutionOrchestratorEvent::Outcome{
                      {.action = action, .title = "Update Form", .command = destinations_.footerContextCommand()},
                      outcome}});
              }
          }) {
    orchestrator_.onEvent = [weak = std::weak_ptr<LauncherExecutionDirectiveApplier>(directiveApplier_)](
                                const LauncherExecutionOrchestratorEvent& event) {
        if (const auto applier = weak.lock()) {
            applier->handleOrchestratorEvent(event);
        }
    };
}

LauncherCommandFlowCoordinator::~LauncherCommandFlowCoordinator() {
    orchestrator_.onEvent = [](const LauncherExecutionOrchestratorEvent&) {};
}

void LauncherCommandFlowCoordinator::recordUse(const LauncherCommand& command) {
    if (command.identity().usageTrackingPolicy == LauncherCommandUsageTrackingPolicy::eligible) {
        recorder_.usage.record(command);
    }
}

void LauncherCommandFlowCoordinator::record(const LauncherCommand& command, const LauncherCommandFlowContext& context) {
    if (context.isRootCommandListActive) {
        recorder_.history.record(context.query);
    }
    recordUse(command);
}

void LauncherCommandFlowCoordinator::runThroughOrchestrator(CommandAction action, const std::string& title,
                                                            const std::optional<LauncherCommand>& command,
                                                            Dismiss dismiss) {
    status_.setMessage("Running " + title + "...");
    auto feedbackID = feedback_.begin(action, title, command);
    orchestrator_.run({.action = std::move(action),
                       .title = title,
                       .command = command,
                       .feedbackID = std::move(feedbackID),
                       .onDismiss = std::move(dismiss)});
}

void LauncherCommandFlowCoordinator::execute(const LauncherCommand& command, const InlineValues& inlineValues,
                                             const LauncherCommandFlowContext& context, Dismiss dismiss) {
    assertMainThread();
    events_.send(FlowEvent::CloseActions{});
    if (dismiss && command.execution().dismissesLauncher) {
        dismiss();
    }
    const auto& action = command.execution().action;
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
    record(command, context);
    if (tookCamera) {
        return;
    }
    auto toRun = extensionInput_.inlineSubmission(command, inlineValues).value_or(action);
    runThroughOrchestrator(std::move(toRun), command.presentation().title, command, std::move(dismiss));
}

void LauncherCommandFlowCoordinator::executeAction(const LauncherAction& action,
                                                   const std::optional<LauncherCommand>& command,
                                                   const LauncherCommandFlowContext& context, bool recordsUsage,
                                                   Dismiss dismiss) {
    assertMainThread();
    if (recordsUsage && command) {
        recordUse(*command);
    }
    events_.send(FlowEvent::CloseActions{});
    if (performLocally(action.commandAction, command, context)) {
        if (dismiss && action.dismissesLauncher) {
            dismiss();
        }
        if (LauncherExecutionFeedbackPolicy::setsCompletionStatus(action.commandAction)) {
            status_.setMessage("Done: " + action.title);
        }
        return;
    }
    if (dismiss && action.dismissesLauncher) {
        dismiss();
    }
    runThroughOrchestrator(action.commandAction, action.title, command, std::move(dismiss));
}

bool LauncherCommandFlowCoordinator::performLocally(const CommandAction& action,
                                                    const std::optional<LauncherCommand>& given,
                                                    const LauncherCommandFlowContext& context) {
    assertMainThread();
    const auto command = given ? given : context.selectedCommand;
    if (isCameraAction(action) && (command || !action.is<Action::OpenCamera>()) &&
        collaborators_.performCameraAction(action, command)) {
        return true;
    }
    if (collaborators_.applyTrackingAction(action, command)) {
        return true;
    }
    if (const auto* remove = action.as<Action::RemoveSuggestion>()) {
        recorder_.usage.remove(remove->usageKey);
        events_.send(FlowEvent::SyncSelection{true});
        return true;
    }
    if (const auto* remove = action.as<Action::RemoveClipboardHistoryItem>()) {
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

bool LauncherCommandFlowCoordinator::openTrackingDetails(const std::string& trackingNumber,
                                                         const std::optional<LauncherCommand>& command,
                                                         const LauncherCommandFlowContext& context, bool recordsUsage) {
    assertMainThread();
    if (recordsUsage && command) {
        record(*command, context);
    }
    return collaborators_.applyTrackingAction(Action::OpenTrackingDetails{trackingNumber}, command);
}

void LauncherCommandFlowCoordinator::openTrackingPage(const std::string& trackingNumber,
                                                      const std::optional<LauncherCommand>& command,
                                                      const LauncherCommandFlowContext& context, Dismiss dismiss) {
    assertMainThread();
    executeAction(collaborators_.trackingCarrierAction(trackingNumber), command, context, false, std::move(dismiss));
}

void LauncherCommandFlowCoordinator::closeDetail(bool keepContext) {
    assertMainThread();
    collaborators_.stopPresentationObserver(true);
    destinations_.closeDetail(!keepContext);
}

void LauncherCommandFlowCoordinator::closeForm(bool keepContext) {
    assertMainThread();
    destinations_.closeForm(!keepContext);
    events_.send(FlowEvent::CloseActions{});
}

void LauncherCommandFlowCoordinator::closeAuth(bool keepContext) {
    assertMainThread();
    destinations_.closeAuth(!keepContext);
    events_.send(FlowEvent::CloseActions{});
}

void LauncherCommandFlowCoordinator::dispatchAfterFormSync(Dismiss dismiss) {
    assertMainThread();
    if (!formInteraction_.isSyncing()) {
        dispatcher_.submitForm(std::move(dismiss));
        return;
    }
    // The model is owned here, so the stored step never outlives this coordinator.
    formInteraction_.setAfterSync([this, dismiss = std::move(dismiss)] { dispatcher_.submitForm(dismiss); });
}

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
    if (!collaborators_.clearClipboardHistory(query)) {
        events_.send(FlowEvent::RefreshVisible{true});
    }
    status_.setMessage("Cleared clipboard history");
}

void LauncherCommandFlowCoordinator::enforceClipboardRetention(const std::string& query) {
    assertMainThread();
    collaborators_.enforceClipboardRetention(query);
}

bool LauncherCommandFlowCoordinator::removeClipboardItem(const LauncherCommand& command, const std::string& query) {
    assertMainThread();
    if (!collaborators_.removeClipboardCommand(command, query)) {
        return false;
    }
    status_.setMessage("Removed clipboard item");
    return true;
}

void LauncherCommandFlowCoordinator::reloadImportedCommands() {
    assertMainThread();
    directiveApplier_->apply(LauncherPresentationDirective::ReloadImportedCommands{}, nullptr);
}

void LauncherCommandFlowCoordinator::cancelPendingWork() {
    assertMainThread();
    formInteraction_.cancelSync();
    orchestrator_.cancelAll();
    feedback_.clear();
    orchestrator_.onEvent = [](const LauncherExecutionOrchestratorEvent&) {};
    events_.reset();
}

} // namespace kestrovane
