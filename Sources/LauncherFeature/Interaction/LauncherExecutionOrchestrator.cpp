#include "LauncherFeature/Interaction/LauncherExecutionOrchestrator.hpp"

#include "LauncherFeature/Interaction/LauncherContextCommandFactory.hpp"

#include <utility>

namespace kestrovane {

namespace {

using Action = CommandAction;

void succeed(LauncherAsyncExecutionRequest& request) {
    if (auto onSuccess = std::exchange(request.onSuccess, nullptr)) {
        onSuccess();
    }
}

// The roads of `run` that end in a task of the execution session; a semantic intent
// the effects perform at once is told apart where it runs.
bool reportsOutcome(const CommandAction& action) {
    return !action.is<StoreExtensionCommandRequest>() && !action.is<ExtensionImportRequest>() &&
           !action.is<Action::OpenStore>() && !action.is<Action::OpenSchedule>() &&
           !action.is<Action::OpenClipboardHistory>() && !action.is<Action::CloseCommandScope>() &&
           !action.is<Action::RefreshIndex>();
}

bool failed(const LauncherExecutionOutcome& outcome) {
    return outcome.failure || outcome.feedbackPhase == CommandExecutionFeedback::Phase::failure;
}

} // namespace

LauncherExecutionOrchestrator::LauncherExecutionOrchestrator(std::unique_ptr<LauncherAsyncExecutionSession> session,
                                                             ScopeWorkflows workflows,
                                                             LauncherExecutionEffectCoordinator effects)
    : session_(std::move(session)), workflows_(std::move(workflows)), effects_(std::move(effects)) {
    session_->onEvent = weak_.bind(&LauncherExecutionOrchestrator::handle);
}

void LauncherExecutionOrchestrator::run(LauncherAsyncExecutionRequest request) {
    const auto& action = request.action;
    // Only the tasks of the execution session answer with an outcome that can fail;
    // every other road has done its part once the work is handed to it.
    if (!reportsOutcome(action)) {
        succeed(request);
    }
    const auto context = [&](LauncherCommand (*fallback)()) { return request.command.value_or(fallback()); };

    if (const auto* store = action.as<StoreExtensionCommandRequest>()) {
        session_->openScope(request,
                            weak_.bind([store = *store, title = request.title, command = request.command](
                                           LauncherExecutionOrchestrator& self, const CancellationToken&, auto reply) {
                                self.workflows_.openImportedScope(title, store, command, std::move(reply));
                            }));
    } else if (action.is<ExtensionRuntimeRequest>()) {
        workflows_.stopScopeAutoRefresh();
        session_->start(std::move(request));
    } else if (const auto* import = action.as<ExtensionImportRequest>()) {
        // The selected row stands for the import only when the import is its own (a
        // catalogue entry's Install); an import from the clipboard run from its palette
        // is about another extension, which the import names itself.
        auto context =
            request.command && request.command->execution().action == action ? request.command : std::nullopt;
        session_->runTask(weak_.bind([import = *import, command = std::move(context)](
                                         LauncherExecutionOrchestrator& self, const CancellationToken&, auto done) {
            self.workflows_.importExtension(import, command, std::move(done));
        }));
    } else if (const auto* intent = action.as<CommandSemanticIntent>()) {
        if (effects_.performSemanticIntent(intent->id, intent->arguments)) {
            succeed(request);
            if (request.onDismiss) {
                request.onDismiss();
            }
        } else {
            session_->start(std::move(request));
        }
    } else if (action.is<Action::OpenStore>()) {
        session_->runTask(weak_.bind([command = context(LauncherContextCommandFactory::store)](
                                         LauncherExecutionOrchestrator& self, const CancellationToken&, auto done) {
            self.workflows_.openStore(command, std::move(done));
        }));
    } else if (action.is<Action::OpenSchedule>()) {
        session_->runTask(weak_.bind([command = context(LauncherContextCommandFactory::schedule)](
                                         LauncherExecutionOrchestrator& self, const CancellationToken&, auto done) {
            self.workflows_.openSchedule(command, std::move(done));
        }));
    } else if (action.is<Action::OpenClipboardHistory>()) {
        workflows_.openClipboardHistory(context(LauncherContextCommandFactory::clipboardHistory));
    } else if (action.is<Action::CloseCommandScope>()) {
        report({LauncherExecutionOrchestratorEvent::NavigateBackFromScope{}});
    } else if (action.is<Action::RefreshIndex>()) {
        report({LauncherExecutionOrchestratorEvent::RefreshIndex{}});
    } else {
        session_->start(std::move(request));
    }
}

void LauncherExecutionOrchestrator::handle(const LauncherAsyncExecutionEvent& event) {
    if (const auto* completed = event.as<LauncherAsyncExecutionEvent::Completed>()) {
        auto request = completed->request;
        auto outcome = completed->outcome;
        auto launch = std::exchange(outcome.launch, std::nullopt);
        const bool succeeded = !failed(outcome);
        if (succeeded) {
            succeed(request);
        }
        report({LauncherExecutionOrchestratorEvent::Outcome{request, outcome}});
        // A run that launched another command hands over to it once it has
        // succeeded; a failure is what there is to see.
        if (launch && succeeded) {
            handOver(request, *launch, launch);
        }
        return;
    }
    if (const auto* ended = event.as<LauncherAsyncExecutionEvent::EndedWithoutOutcome>()) {
        auto request = ended->request;
        succeed(request);
        report({LauncherExecutionOrchestratorEvent::EndedWithoutOutcome{std::move(request)}});
        return;
    }
    const auto& opened = std::get<LauncherAsyncExecutionEvent::ScopeOpened>(event.value);
    if (const auto* unavailable = opened.result.as<LauncherScopeOpenResult::Unavailable>()) {
        // The report that opens in its place says why the command does not; when it
        // cannot open either, the run fails with the reason.
        effects_.platform.workspace.open(unavailable->url,
                                         weak_.bind([request = opened.request](LauncherExecutionOrchestrator& self,
                                                                               std::optional<std::string> failure) {
                                             if (failure) {
                                                 self.report({LauncherExecutionOrchestratorEvent::Outcome{
                                                     request, LauncherExecutionOutcome::failed(std::move(*failure))}});
                                             }
                                         }));
        return;
    }
    const auto* direct = opened.result.as<LauncherScopeOpenResult::Direct>();
    if (!direct) {
        return; // opened or cancelled: the workflow reported through its own events
    }
    const auto& incoming = opened.request;
    handOver(incoming, direct->command, incoming.command ? incoming.command : std::optional(direct->command));
}

void LauncherExecutionOrchestrator::handOver(const LauncherAsyncExecutionRequest& incoming, const LauncherCommand& next,
                                             std::optional<LauncherCommand> context) {
    if (incoming.directHops >= maximumDirectHops) {
        report({LauncherExecutionOrchestratorEvent::Outcome{
            incoming, LauncherExecutionOutcome::failed("Could not open " + incoming.title +
                                                       ": it kept handing over to another command")}});
        return;
    }
    run({.action = next.execution().action,
         .title = next.presentation().title,
         .command = std::move(context),
         .feedbackID = std::nullopt,
         .onDismiss = incoming.onDismiss,
         .directHops = incoming.directHops + 1});
}

} // namespace kestrovane
