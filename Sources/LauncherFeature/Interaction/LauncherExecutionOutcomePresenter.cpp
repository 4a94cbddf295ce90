/*
 * Decides how the end of a run is shown. directives() shows documents and sets the status line on
 * the spot, and returns the remaining steps as a list in the order they were decided. It returns
 * early: a failure first, then, after presentation and scope refresh, a failure phase, and last
 * one way of telling success. Failures, including those failureDirectives() gets from outside a
 * run, go through keepFailure() and tellFailure(). isLauncherShown_ steers the choice between
 * panel and heads-up, so setLauncherShown() must be current before a call.
 */
#include "LauncherFeature/Interaction/LauncherExecutionOutcomePresenter.hpp"

#include "KestrovaneShared/Text/Uuid.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackPolicy.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <algorithm>

namespace kestrovane {

namespace {

using Directive = LauncherPresentationDirective;
namespace Policy = LauncherExecutionFeedbackPolicy;

// Whether a run's answer holds nothing done: a form's submission the command turned
// down (it answers with the form again, its fields telling what to fix), or a run
// that only opened its command's form or detail. Neither says anything of its own.
bool isNothingDone(const LauncherExecutionOutcome& outcome, const LauncherAsyncExecutionRequest& request) {
    // A non-empty message rules this out at once, since the run then has words of its own to show;
    // an empty one counts as none.
    const auto* runtime = request.action.as<ExtensionRuntimeRequest>();
    if (!runtime || !outcome.presentation || (outcome.message && !outcome.message->empty())) {
        return false;
    }
    const auto* form = outcome.presentation->as<LauncherExecutionPresentation::Form>();
    // The key is present only when form values were sent along. Without it, a form, detail or auth
    // panel in the answer means the run merely opened something.
    if (!runtime->context.contains("formValuesJSON")) {
        return form || outcome.presentation->is<LauncherExecutionPresentation::Detail>() ||
               outcome.presentation->is<LauncherExecutionPresentation::Auth>();
    }
    // After a submission a form alone is not enough: some field must carry a non-empty error. A
    // form that comes back with no field errors counts as work done and gets its completion told.
    return form && std::ranges::any_of(form->document.fields, [](const CommandFormField& field) {
               return field.error && !field.error->empty();
           });
}

} // namespace

LauncherExecutionOutcomePresenter::LauncherExecutionOutcomePresenter(LauncherDestinationSession& destinations,
                                                                     LauncherStatusSession& status,
                                                                     FormDefaults formDefaults,
                                                                     FailureDocument failureDocument)
    : destinations_(destinations), status_(status), formDefaults_(std::move(formDefaults)),
      failureDocument_(std::move(failureDocument)) {}

CommandAction LauncherExecutionOutcomePresenter::scopeRefreshAction(const CommandAction& action) {
    const auto* runtime = action.as<ExtensionRuntimeRequest>();
    if (!runtime) {
        return action;
    }
    auto refresh = *runtime;
    // A form is submitted once: reloading the list it opened asks for the list
    // again instead of sending the form a second time.
    refresh.context.erase("formValuesJSON");
    // The lookup reads the untouched original while the copy is edited. With action "open" and
    // scopeRefreshAction "list", the refresh runs "list", with "open" kept as scopeRootActionID
    // and "replace" as navigation, so the reload does not stack a second scope.
    if (const auto named = runtime->context.find("scopeRefreshAction"); named != runtime->context.end()) {
        refresh.action = named->second;
        refresh.context["scopeRootActionID"] = runtime->action;
        refresh.context["scopeNavigation"] = "replace";
    }
    return refresh;
}

std::optional<bool> LauncherExecutionOutcomePresenter::scopeNavigation(const CommandAction& action) {
    const auto* runtime = action.as<ExtensionRuntimeRequest>();
    if (!runtime || runtime->context.empty()) {
        return std::nullopt;
    }
    const auto navigation = runtime->context.find("scopeNavigation");
    if (navigation == runtime->context.end()) {
        return std::nullopt;
    }
    if (navigation->second == "push") {
        return true;
    }
    if (navigation->second == "replace") {
        return false;
    }
    // A value other than the two known ones is treated like a missing key.
    return std::nullopt;
}

LauncherPresentationDirectives
LauncherExecutionOutcomePresenter::directives(const LauncherExecutionOutcome& outcome,
                                              const LauncherAsyncExecutionRequest& request) {
    // A failure settles everything here, so the outcome's presentation and effects are not looked
    // at.
    if (outcome.failure) {
        const auto& message = outcome.failure->message;
        keepFailure(message);
        // With the panel hidden the document is skipped, or it would be waiting there at the next
        // opening.
        if (isLauncherShown_) {
            destinations_.showDetail(failureDocument_(message, request), request.command);
        }
        LauncherPresentationDirectives list{Directive::FinishScopeLoading{}, Directive::CloseActions{}};
        tellFailure(list, message, outcome.failure->summary, request);
        return list;
    }

    LauncherPresentationDirectives list;
    // Documents go straight to the destination session, while a scope travels as a directive along
    // with what is needed to reload it later.
    if (outcome.presentation) {
        const auto& presentation = *outcome.presentation;
        if (const auto* detail = presentation.as<LauncherExecutionPresentation::Detail>()) {
            destinations_.showDetail(detail->document, request.command);
        } else if (const auto* form = presentation.as<LauncherExecutionPresentation::Form>()) {
            destinations_.showForm(form->document, formDefaults_(form->document), request.command);
            list.push_back(Directive::CloseActions{});
        } else if (const auto* auth = presentation.as<LauncherExecutionPresentation::Auth>()) {
            destinations_.showAuth(auth->document, request.command);
            list.push_back(Directive::CloseActions{});
        } else if (const auto* scope = presentation.as<LauncherExecutionPresentation::Scope>()) {
            const auto* runtime = request.action.as<ExtensionRuntimeRequest>();
            // A runtime's scope is titled with the runtime's display name, other scopes with the
            // title of the run.
            list.push_back(Directive::ReplaceScope{runtime ? runtime->displayName : request.title, scope->commands,
                                                   scopeRefreshAction(request.action), request.command,
                                                   scopeNavigation(request.action)});
        }
    }
    // Comes ahead of the failure phase check, so a run that reports failure can still have the
    // scope reloaded.
    if (outcome.effects.contains(LauncherExecutionEffect::refreshScope)) {
        list.push_back(Directive::RefreshScope{});
    }
    // This is a runtime's own report of failure, with no failure object. Returning here drops a
    // dismissLauncher effect. There is no separate summary, so the message serves as both.
    if (outcome.feedbackPhase == CommandExecutionFeedback::Phase::failure) {
        // The launcher stays where it is; the message is what there is to see.
        const auto message = Policy::completionTitle(outcome.message, request.title);
        keepFailure(message);
        tellFailure(list, message, message, request);
        return list;
    }
    if (outcome.effects.contains(LauncherExecutionEffect::dismissLauncher)) {
        list.push_back(Directive::Dismiss{});
    }
    // What the command said shows in a heads-up when it asks for one, and whenever the
    // panel has gone by the time it answers (a form's action that closed it): the
    // panel's footer is not there to show it.
    const bool saysSomething = outcome.message && !outcome.message->empty();
    if (saysSomething && (outcome.effects.contains(LauncherExecutionEffect::showHUD) || !isLauncherShown_)) {
        status_.setMessage(*outcome.message);
        list.push_back(Directive::ShowHUD{LauncherHUDFeedback::status(*outcome.message, outcome.feedbackPhase)});
        return list;
    }
    // Reached only when the run's own message did not go to a heads-up, so that message wins over
    // the copy confirmation.
    if (auto confirmation = Policy::copyHeadsUp(request.action, request.command)) {
        status_.setMessage("Copied to Clipboard");
        list.push_back(Directive::ShowHUD{std::move(*confirmation)});
        return list;
    }
    if (isNothingDone(outcome, request)) {
        // What the panel shows now says all there is to say.
        status_.setMessage("");
        // The indicator is cleared instead of finished, because finishing it would announce a
        // completion that did not happen.
        if (request.feedbackID) {
            list.push_back(Directive::FeedbackCleared{*request.feedbackID});
        }
        return list;
    }
    // Such an action ends quietly: the status line stays as it was and the directives gathered so
    // far still go out.
    if (!Policy::showsCompletion(request.action)) {
        return list;
    }
    const auto completion = Policy::completionTitle(outcome.message, request.title);
    status_.setMessage(completion);
    if (request.feedbackID) {
        list.push_back(Directive::FeedbackFinished{*request.feedbackID, outcome.feedbackPhase, completion});
    }
    return list;
}

LauncherPresentationDirectives LauncherExecutionOutcomePresenter::failureDirectives(const std::string& subject,
                                                                                    const std::string& reason) {
    keepFailure(reason);
    LauncherPresentationDirectives list;
    tellFailure(list, reason, reason, {.action = CommandAction::Noop{reason}, .title = subject});
    return list;
}

void LauncherExecutionOutcomePresenter::keepFailure(const std::string& message) {
    // The heads-up has told it; a "Running" line left behind would read as still running.
    status_.setMessage(isLauncherShown_ ? message : std::string{});
}

void LauncherExecutionOutcomePresenter::tellFailure(LauncherPresentationDirectives& list, const std::string& message,
                                                    const std::string& summary,
                                                    const LauncherAsyncExecutionRequest& request) const {
    using Phase = CommandExecutionFeedback::Phase;
    // A run with an indicator has it finished even when the panel is hidden, and then gets the
    // heads-up as well. Without one, a shown panel gets a running and finished pair under a fresh
    // ID, so the finish has a start to refer to; a hidden panel gets only the heads-up.
    if (request.feedbackID) {
        list.push_back(Directive::FeedbackFinished{*request.feedbackID, Phase::failure, message});
    } else if (isLauncherShown_) {
        const auto id = makeUuidString();
        list.push_back(Directive::FeedbackRunning{id, request.title});
        list.push_back(Directive::FeedbackFinished{id, Phase::failure, message});
    }
    if (!isLauncherShown_) {
        // The heads-up takes the short summary, while the indicator above takes the full message.
        // The command's title is preferred to that of the action that was run.
        list.push_back(Directive::ShowHUD{LauncherHUDFeedback::failure(
            request.command ? request.command->presentation().title : request.title, summary, request.command)});
    }
}

} // namespace kestrovane
