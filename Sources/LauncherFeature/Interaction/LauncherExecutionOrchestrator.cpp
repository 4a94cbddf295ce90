#include "LauncherFeature/Interaction/LauncherExecutionOrchestrator.hpp"

#include "LauncherFeature/Interaction/LauncherContextCommandFactory.hpp"

namespace kestrovane {

namespace {

using Action = CommandAction;

} // namespace

LauncherExecutionOrchestrator::LauncherExecutionOrchestrator(std::unique_ptr<LauncherAsyncExecutionSession> session,
                                                             ScopeWorkflows workflows,
                                                             LauncherExecutionEffectCoordinator effects)
    : session_(std::move(session)), workflows_(std::move(workflows)), effects_(std::move(effects)) {
    // The session is owned here, so its events never outlive the orchestrator.
    session_->onEvent = [this](const LauncherAsyncExecutionEvent& event) { handle(event); };
}

void LauncherExecutionOrchestrator::run(LauncherAsyncExecutionRequest request) {
    const auto& action = request.action;
    const auto context = [&](LauncherCommand (*fallback)()) { return request.command.value_or(fallback()); };

    if (const auto* store = action.as<StoreExtensionCommandRequest>()) {
        session_->openScope(request, [this, store = *store, title = request.title,
                                      command = request.command](const CancellationToken&, auto reply) {
            workflows_.openImportedScope(title, store, command, std::move(reply));
        });
    } else if (action.is<ExtensionRuntimeRequest>()) {
        workflows_.stopScopeAutoRefresh();
        session_->start(std::move(request));
    } else if (const auto* import = action.as<ExtensionImportRequest>()) {
        session_->runTask([this, import = *import, command = request.command](const CancellationToken&, auto done) {
            workflows_.importExtension(import, command, std::move(done));
        });
    } else if (const auto* intent = action.as<CommandSemanticIntent>()) {
        if (effects_.performSemanticIntent(intent->id, intent->arguments)) {
            if (request.onDismiss) {
                request.onDismiss();
            }
        } else {
            session_->start(std::move(request));
        }
    } else if (action.is<Action::OpenStore>()) {
        session_->runTask([this, command = context(LauncherContextCommandFactory::store)](
                              const CancellationToken&, auto done) { workflows_.openStore(command, std::move(done)); });
    } else if (action.is<Action::OpenSchedule>()) {
        session_->runTask(
            [this, command = context(LauncherContextCommandFactory::schedule)](const CancellationToken&, auto done) {
                workflows_.openSchedule(command, std::move(done));
            });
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
        report({LauncherExecutionOrchestratorEvent::Outcome{completed->request, completed->outcome}});
        return;
    }
    if (const auto* ended = event.as<LauncherAsyncExecutionEvent::EndedWithoutOutcome>()) {
        report({LauncherExecutionOrchestratorEvent::EndedWithoutOutcome{ended->request}});
        return;
    }
    const auto& opened = std::get<LauncherAsyncExecutionEvent::ScopeOpened>(event.value);
    if (const auto* unavailable = opened.result.as<LauncherScopeOpenResult::Unavailable>()) {
        effects_.platform.workspace.open(unavailable->url);
        return;
    }
    const auto* direct = opened.result.as<LauncherScopeOpenResult::Direct>();
    if (!direct) {
        return; // opened or cancelled: the workflow reported through its own events
    }
    const auto& incoming = opened.request;
    if (incoming.directHops >= maximumDirectHops) {
        report({LauncherExecutionOrchestratorEvent::Outcome{
            incoming, LauncherExecutionOutcome::failed("Could not open " + incoming.title +
                                                       ": it kept handing over to another command")}});
        return;
    }
    run({.action = direct->command.execution().action,
         .title = direct->command.presentation().title,
         .command = incoming.command ? incoming.command : std::optional(direct->command),
         .feedbackID = std::nullopt,
         .onDismiss = incoming.onDismiss,
         .directHops = incoming.directHops + 1,
         .dismissedLauncher = incoming.dismissedLauncher});
}

} // namespace kestrovane
