/*
 * Carries out what finished runs and the open scope ask of the launcher's presentation. Events
 * arrive through handleOrchestratorEvent and handleScopeEvent; the outcome presenter and the
 * reducer closures translate many of them into directives, and apply performs those in order on
 * the feedback, scope, destination and status objects. Query, selection and palette changes leave
 * as flow events instead. A run's dismissal closure travels along with its directives, while scope
 * events pass none.
 */
#include "LauncherFeature/Interaction/LauncherExecutionDirectiveApplier.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Callables/RequiredClosures.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Interaction/LauncherStoreImportPresentationReducer.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

namespace kestrovane {

namespace {

using Directive = LauncherPresentationDirective;
using FlowEvent = LauncherCommandFlowEvent;

} // namespace

LauncherExecutionDirectiveApplier::LauncherExecutionDirectiveApplier(Dependencies dependencies)
    : effects_(std::move(dependencies.effects)), orchestrator_(dependencies.orchestrator),
      feedback_(dependencies.feedback), destinations_(dependencies.destinations), status_(dependencies.status),
      outcomePresenter_(dependencies.outcomePresenter), scope_(dependencies.scope),
      extensionInput_(std::move(dependencies.extensionInput)), events_(dependencies.events),
      navigateBackFromCommandScope_(std::move(dependencies.navigateBackFromCommandScope)),
      collaborators_(std::move(dependencies.collaborators)) {
    const auto& c = collaborators_;
    // Checks the members, because the parameters have been moved from by now. Naming each closure
    // lets a missing one show up at construction and not when some later event first needs it. A
    // closure added to the collaborators needs an entry here as well.
    requireClosures("LauncherExecutionDirectiveApplier",
                    {{"navigateBackFromCommandScope", bool(navigateBackFromCommandScope_)},
                     {"reduceOperation", bool(c.reduceOperation)},
                     {"reduceTransition", bool(c.reduceTransition)},
                     {"refreshIndex", bool(c.refreshIndex)},
                     {"catalogCommands", bool(c.catalogCommands)},
                     {"replaceCatalogCommands", bool(c.replaceCatalogCommands)},
                     {"clearFileSearch", bool(c.clearFileSearch)},
                     {"observePresentation", bool(c.observePresentation)},
                     {"reloadScope", bool(c.reloadScope)},
                     {"scheduleScopeRefresh", bool(c.scheduleScopeRefresh)},
                     {"reduceImport", bool(c.reduceImport)}});
}

void LauncherExecutionDirectiveApplier::handleOrchestratorEvent(const LauncherExecutionOrchestratorEvent& event) {
    std::visit(
        Overloaded{
            [&](const LauncherExecutionOrchestratorEvent::RefreshIndex&) { collaborators_.refreshIndex(); },
            [&](const LauncherExecutionOrchestratorEvent::NavigateBackFromScope&) { navigateBackFromCommandScope_(); },
            [&](const LauncherExecutionOrchestratorEvent::EndedWithoutOutcome& ended) {
                // Another run may have taken over the indicator in the meantime, so it is cleared
                // just when it still belongs to the run that ended.
                if (feedback_.isShowing(*ended.request.feedbackID)) {
                    feedback_.clear();
                }
            },
            [&](const LauncherExecutionOrchestratorEvent::Outcome& outcome) {
                // A detail or form the extension is still producing is read again until it is done.
                if (outcome.outcome.presentation && outcome.outcome.presentation->isLoading()) {
                    // Observation is requested before the directives below are applied, and the
                    // unfinished presentation still goes through them, so the user sees the
                    // partial result while it is being read again.
                    collaborators_.observePresentation(outcome.request.action);
                }
                // Passing the request's own closure means a Dismiss directive hides the launcher
                // in the way the start of this run laid down.
                apply(outcomePresenter_.directives(outcome.outcome, outcome.request), outcome.request.onDismiss);
            },
        },
        event.value);
}

void LauncherExecutionDirectiveApplier::handleScopeEvent(const LauncherScopeEvent& event) {
    // Query and context are copied before the visit, because a branch may open another scope and
    // change what scope_ reports.
    const auto query = scope_.query();
    const auto context = scope_.contextCommand();
    std::visit(Overloaded{
                   [&](const LauncherScopeOperationEvent& operation) {
                       apply(collaborators_.reduceOperation(operation), nullptr);
                   },
                   [&](const LauncherScopeTransition& transition) {
                       apply(collaborators_.reduceTransition(transition, query, context), nullptr);
                   },
                   [&](const ExtensionRuntimePresentation& presentation) {
                       // An open detail is updated in place, while a form or a sign-in page is
                       // shown anew for each event. A presentation of another kind changes nothing
                       // here.
                       if (const auto* detail = presentation.as<ExtensionRuntimePresentation::Detail>()) {
                           // A newer snapshot of the open detail replaces it where it stands.
                           if (destinations_.detailDocument()) {
                               destinations_.replaceDetailDocument(detail->document);
                           } else {
                               destinations_.showDetail(detail->document, context);
                           }
                       } else if (const auto* form = presentation.as<ExtensionRuntimePresentation::Form>()) {
                           destinations_.showForm(form->document, {}, context);
                       } else if (const auto* auth = presentation.as<ExtensionRuntimePresentation::Auth>()) {
                           destinations_.showAuth(auth->document, context);
                       }
                   },
                   [&](const CommandScopeMessage& message) {
                       // What the extension said while its view loaded shows as a run's
                       // outcome does, in the footer, never as one of its rows.
                       status_.setMessage(message.text);
                       // No run stands behind this message, so it gets an id of its own. Both
                       // directives must carry the same one, since the finish refers to the
                       // indicator that the first directive has just started.
                       const auto id = makeUuidString();
                       apply(
                           LauncherPresentationDirectives{Directive::FeedbackRunning{id, message.text},
                                                          Directive::FeedbackFinished{id, message.phase, message.text}},
                           nullptr);
                   },
                   [&](const CommandScopeLaunch& launch) { runLaunched(launch.command); },
                   [&](const LauncherScopeImportEvent& import) {
                       // Another run's indicator goes; the import's own stays for the
                       // reducer to finish with the import's success or failure.
                       if (!feedback_.isShowing(import.feedbackID)) {
                           apply(Directive::FeedbackCleared{}, nullptr);
                       }
                       // The palette is closed before the reducer's directives run, as those may
                       // replace the list its actions belong to.
                       apply(Directive::CloseActions{}, nullptr);
                       apply(collaborators_.reduceImport(import), nullptr);
                   },
               },
               event.value);
}

void LauncherExecutionDirectiveApplier::apply(const LauncherPresentationDirectives& directives,
                                              const Dismiss& dismiss) {
    // List order matters, since a later directive can build on an earlier one: FeedbackFinished
    // follows the FeedbackRunning with its id, and an import result looks up commands in the
    // catalog that a reload has filled.
    for (const auto& directive : directives) {
        apply(directive, dismiss);
    }
}

// Performs a single directive. The visitor needs a branch for each alternative, so a new kind of
// directive does not compile until it is handled here. The dismissal closure matters to the
// Dismiss branch alone.
void LauncherExecutionDirectiveApplier::apply(const LauncherPresentationDirective& directive, const Dismiss& dismiss) {
    std::visit(
        Overloaded{
            [&](const Directive::SetQuery& set) { events_.send(FlowEvent::SetQuerySilently{set.text}); },
            [&](const Directive::SyncSelection& sync) { events_.send(FlowEvent::SyncSelection{sync.preferFirst}); },
            [&](const Directive::ShowImportResult& result) { showImportResult(result); },
            [&](const Directive::FeedbackRunning& running) { feedback_.beginRunning(running.id, running.title); },
            [&](const Directive::FeedbackFinished& finished) {
                feedback_.finish(finished.id, finished.phase, finished.title);
            },
            [&](const Directive::ReplaceScope& replacement) { replaceScope(replacement); },
            [&](const Directive::ShowHUD& hud) {
                // The HUD takes the place of the footer indicator, whichever run that belongs to,
                // so the two do not report side by side.
                feedback_.clear();
                effects_.platform.feedback.showHUD(hud.feedback);
            },
            [&](const Directive::CloseActions&) { events_.send(FlowEvent::CloseActions{}); },
            [&](const Directive::ClearFileSearch&) { collaborators_.clearFileSearch(); },
            [&](const Directive::ReloadImportedCommands&) {
                // The current catalog goes in and the returned list replaces it as a whole, so the
                // reload has to hand back the commands that should stay as well as the imported
                // ones.
                collaborators_.replaceCatalogCommands(
                    extensionInput_.reloadImportedCommands(collaborators_.catalogCommands()));
            },
            [&](const Directive::FeedbackCleared& cleared) {
                // Without an id the indicator is cleared unconditionally. With one it must match:
                // a request to clear A while B is showing leaves B alone.
                if (!cleared.id || feedback_.isShowing(*cleared.id)) {
                    feedback_.clear();
                }
            },
            [&](const Directive::FinishScopeLoading&) { scope_.endLoading(); },
            [&](const Directive::RefreshScope&) {
                // The task may run after this call has returned, so it holds its own copies of the
                // reload closure and of the query as it was when the directive was applied. The
                // token and the completion callback are passed on, which leaves cancelling and
                // finishing to the reload itself.
                orchestrator_.runTask([reload = collaborators_.reloadScope,
                                       query = scope_.query()](const CancellationToken& token, auto done) {
                    reload(query, token, std::move(done));
                });
            },
            [&](const Directive::Dismiss&) {
                // Empty for directives that come from scope events, where a Dismiss therefore does
                // nothing.
                if (dismiss) {
                    dismiss();
                }
            },
        },
        directive.value);
}

// As a run hands over: the launched command runs as if the user had chosen it.
void LauncherExecutionDirectiveApplier::runLaunched(const LauncherCommand& command) {
    // Action, title and command are all taken from the same object, so the run and its feedback
    // describe one command. No dismissal closure is added, since a scope event brings none.
    orchestrator_.run(
        {.action = command.execution().action, .title = command.presentation().title, .command = command});
}

void LauncherExecutionDirectiveApplier::replaceScope(const LauncherPresentationDirective::ReplaceScope& replacement) {
    // When the directive does not say, an open scope is pushed so that the user can go back to it,
    // and with none open there is nothing to push. An explicit false replaces the open scope
    // without a way back.
    const bool pushes = replacement.pushesCurrentScope.value_or(scope_.isOpen());
    scope_.open(replacement.title, replacement.commands, std::nullopt, replacement.refreshAction, replacement.context,
                {.pushesCurrentScope = pushes, .preserveInteraction = true});
    // Scheduled after the open, so the refresh concerns the commands that are now on show.
    collaborators_.scheduleScopeRefresh(replacement.commands);
}

// The import's commands open as the scope, without a way back to what was open,
// and its result page shows above them.
void LauncherExecutionDirectiveApplier::showImportResult(
    const LauncherPresentationDirective::ShowImportResult& result) {
    const auto& extension = result.extension;
    std::vector<LauncherCommand> shells;
    // Collects copies of the commands that belong to this import, in catalog order. It reads the
    // catalog as it stands, so a ReloadImportedCommands in the same list has to come earlier for
    // new commands to be found. An action of another type yields null and is skipped before its
    // import id is read.
    for (const auto& command : collaborators_.catalogCommands()) {
        const auto* request = command.execution().action.as<StoreExtensionCommandRequest>();
        if (request && request->importID == extension.id) {
            shells.push_back(command);
        }
    }
    // A context handed over with the result wins; otherwise one is built from the extension's
    // title, package name and icon. Both branches below and the detail page use the same one.
    const auto context = result.context ? *result.context
                                        : LauncherStoreImportPresentationReducer::importContextCommand(
                                              extension.title, extension.packageName, extension.iconPath);
    // Without matching commands no scope is opened. The query is emptied first, then the footer
    // takes the context, and the highlight is sent to the top of the list last, when the new query
    // is in place.
    if (shells.empty()) {
        events_.send(FlowEvent::SetQuerySilently{""});
        destinations_.setFooterContextCommand(context);
        events_.send(FlowEvent::SyncSelection{true});
    } else {
        // Unlike replaceScope, this does not preserve the interaction, so what the user had typed
        // or selected for the previous list is not carried into the imported commands.
        scope_.open(extension.title, shells, std::nullopt, std::nullopt, context,
                    {.pushesCurrentScope = false, .preserveInteraction = false});
        collaborators_.scheduleScopeRefresh(shells);
    }
    // Comes after either branch, so the page opens once the list beneath it and its context are
    // settled.
    destinations_.showDetail(result.detail, context);
    // The number comes from the extension, not from the shells found above. An import that
    // declares three commands reports 3 even if the catalog matched fewer.
    status_.setMessage("Imported " + extension.title + ": " + std::to_string(extension.commandCount()) +
                       " native command shells");
}

} // namespace kestrovane
