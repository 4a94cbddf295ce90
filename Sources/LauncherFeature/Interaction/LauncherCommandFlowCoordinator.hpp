#pragma once

#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionDirectiveApplier.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOrchestrator.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherFormInteractionModel.hpp"
#include "LauncherFeature/Interaction/LauncherRuntimeConfirmation.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommandInteractionRecorder;

// The road from a user's choice to its effect. A command (Return, Ctrl+digit, an
// entry point) or a palette action is either finished on the spot (index refresh,
// camera, tracking, suggestion and clipboard removal, Settings, Quit) or becomes
// one request for the orchestrator. It records usage and query history (a use only
// once the run has not failed: a program that could not start was not used), owns the
// objects that present outcomes, and offers the small operations on forms,
// account panels, details and the clipboard scope. Main thread only.
class LauncherCommandFlowCoordinator {
public:
    using Dismiss = std::function<void()>;
    using InlineValues = std::map<std::string, std::string>;

    // What the flow asks of the camera, tracking, clipboard and scope objects.
    // Every closure is required.
    struct Collaborators {
        // Each answers whether it took the action.
        std::function<bool(const CommandAction&, const std::optional<LauncherCommand>&)> performCameraAction;
        // Tracking actions write their own status.
        std::function<bool(const CommandAction&, const std::optional<LauncherCommand>&)> applyTrackingAction;
        // The action that opens the carrier's page of a parcel and dismisses the launcher.
        std::function<LauncherAction(const std::string& trackingNumber)> trackingCarrierAction;
        // With the flag, the open imported scope's commands are applied again.
        std::function<void(bool reapply)> stopPresentationObserver;
        // Clipboard history operations; each answers whether the open Clipboard
        // History scope was refreshed.
        std::function<bool(const std::string& query)> clearClipboardHistory;
        std::function<bool(const std::string& query)> enforceClipboardRetention;
        std::function<bool(const std::string& itemID, const std::string& query)> removeClipboardItem;
        // Only while the Clipboard History scope shows and the command is an entry of it.
        std::function<bool(const LauncherCommand&, const std::string& query)> removeClipboardCommand;
        // Keeps an extension command's session running while its confirmation shows.
        LauncherRuntimeConfirmation::HoldExtension holdRuntime;
        LauncherExecutionDirectiveApplier::Collaborators presentation;
    };

    struct Dependencies {
        LauncherExecutionEffectCoordinator effects;
        LauncherExecutionOrchestrator& orchestrator;
        LauncherExecutionFeedbackSession& feedback;
        LauncherDestinationSession& destinations;
        LauncherStatusSession& status;
        LauncherCommandScopeSession& scope;
        LauncherCommandInteractionRecorder& recorder;
        LauncherExtensionInputClient extensionInput;
        LauncherFormInteractionModel::UpdateForm updateForm;
        LauncherExecutionOutcomePresenter::FailureDocument failureDocument;
        Collaborators collaborators;
    };

    // The back steps. The navigation coordinator that performs them is built over
    // this flow's event sink, so it arrives through setNavigation.
    struct Navigation {
        // Closes the top destination with its clean-up, or leaves the scope.
        std::function<void(bool keepContext)> navigateBack{};
        std::function<void()> navigateBackFromCommandScope{};
    };

    // Throws std::invalid_argument when a closure is missing.
    explicit LauncherCommandFlowCoordinator(Dependencies dependencies);
    ~LauncherCommandFlowCoordinator();
    LauncherCommandFlowCoordinator(const LauncherCommandFlowCoordinator&) = delete;
    LauncherCommandFlowCoordinator& operator=(const LauncherCommandFlowCoordinator&) = delete;

    void execute(const LauncherCommand& command, const InlineValues& inlineValues,
                 const LauncherCommandFlowContext& context, Dismiss dismiss);
    void executeAction(const LauncherAction& action, const std::optional<LauncherCommand>& command,
                       const LauncherCommandFlowContext& context, bool recordsUsage, Dismiss dismiss);
    bool performLocally(const CommandAction& action, const std::optional<LauncherCommand>& command,
                        const LauncherCommandFlowContext& context);
    bool openTrackingDetails(const std::string& trackingNumber, const std::optional<LauncherCommand>& command,
                             const LauncherCommandFlowContext& context, bool recordsUsage);
    void openTrackingPage(const std::string& trackingNumber, const std::optional<LauncherCommand>& command,
                          const LauncherCommandFlowContext& context, Dismiss dismiss);

    // Once, before the first key arrives; throws std::invalid_argument when a closure is missing.
    void setNavigation(Navigation navigation);
    void navigateBack(bool keepContext) { navigation_.navigateBack(keepContext); }
    void navigateBackFromCommandScope() { navigation_.navigateBackFromCommandScope(); }
    void closeDetail(bool keepContext);
    void closeForm(bool keepContext);
    void closeAuth(bool keepContext);
    // The account-connection panel's two buttons run their actions.
    void submitAuth(Dismiss dismiss);
    void submitAuthSecondary(Dismiss dismiss);
    // Submits once a running form sync has finished; a later call replaces a waiting one.
    void dispatchAfterFormSync(Dismiss dismiss);
    // Runs one of the open form's actions with its values, as a submission is run.
    void runFormAction(LauncherAction action, Dismiss dismiss);
    void setFormValue(std::string value, const std::string& fieldID) {
        formInteraction_.setValue(std::move(value), fieldID);
    }
    void cancelFormSync() { formInteraction_.cancelSync(); }
    void copyDetailText();
    void clearClipboardHistory(const std::string& query);
    void enforceClipboardRetention(const std::string& query);
    bool removeClipboardItem(const LauncherCommand& command, const std::string& query);
    // A newer snapshot of the open form goes to the form, as the answer to an edit
    // does; every other scope event to the directive applier.
    void handleScopeEvent(const LauncherScopeEvent& event);
    // The panel showed or hid: how a failure that arrives now is told.
    void setLauncherShown(bool isShown) { outcomePresenter_.setLauncherShown(isShown); }
    // Tells the failure of work outside any run: on the panel's footer while it is
    // up, else in a heads-up naming `subject`.
    void tellFailure(const std::string& subject, const std::string& reason);
    void reloadImportedCommands();
    // Teardown: nothing that finishes afterwards reaches the launcher.
    void cancelPendingWork();

    [[nodiscard]] LauncherCommandFlowEventSink& events() { return events_; }
    [[nodiscard]] LauncherExecutionDirectiveApplier& directiveApplier() { return *directiveApplier_; }
    [[nodiscard]] LauncherFormInteractionModel& formInteraction() { return formInteraction_; }
    [[nodiscard]] const LauncherExecutionEffectCoordinator& effects() const { return effects_; }
    [[nodiscard]] LauncherDestinationSession& destinations() { return destinations_; }
    [[nodiscard]] LauncherCommandScopeSession& scope() { return scope_; }
    [[nodiscard]] LauncherStatusSession& status() { return status_; }

private:
    void record(const LauncherCommand& command, const LauncherCommandFlowContext& context);
    void recordHistory(const LauncherCommandFlowContext& context);
    void recordUse(const LauncherCommand& command);
    // The use of `command` once its run has not failed; nothing for a command the
    // rules keep out of the usage counts.
    [[nodiscard]] std::function<void()> useOnSuccess(const std::optional<LauncherCommand>& command);
    void runThroughOrchestrator(CommandAction action, const std::string& title,
                                const std::optional<LauncherCommand>& command, Dismiss dismiss,
                                std::function<void()> onSuccess = nullptr);
    void submitForm(Dismiss dismiss);
    // Runs an action of the open form; a runtime's request carries the form's values.
    void runWithFormValues(CommandAction action, const std::string& title, Dismiss dismiss);
    void afterFormSync(std::function<void()> step);

    LauncherExecutionEffectCoordinator effects_;
    LauncherExecutionOrchestrator& orchestrator_;
    LauncherExecutionFeedbackSession& feedback_;
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    LauncherCommandScopeSession& scope_;
    LauncherCommandInteractionRecorder& recorder_;
    LauncherExtensionInputClient extensionInput_;
    Collaborators collaborators_;
    Navigation navigation_;
    LauncherCommandFlowEventSink events_;
    LauncherExecutionOutcomePresenter outcomePresenter_;
    std::shared_ptr<LauncherExecutionDirectiveApplier> directiveApplier_;
    LauncherFormInteractionModel formInteraction_;
    LauncherRuntimeConfirmation confirmation_;
};

} // namespace kestrovane
