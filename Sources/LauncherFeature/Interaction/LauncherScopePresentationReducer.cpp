/*
 * Maps each scope transition and scope operation event to screen changes by visiting the event's
 * variant. The destination stack, the footer context and the status line change during the call,
 * while changes to the query, selection, actions and feedback come back as directives, so a caller
 * that drops the result leaves the screen half updated. Nothing about past events is recorded
 * here: the feedback session, which is only read, decides whether an ending operation still owns
 * the feedback on screen.
 */
#include "LauncherFeature/Interaction/LauncherScopePresentationReducer.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <utility>

namespace kestrovane {

using Directive = LauncherPresentationDirective;
using Transition = LauncherScopeTransition;
using Operation = LauncherScopeOperationEvent;

// The three sessions are held by reference and must outlive the reducer. The failure document
// function must hold a callable, since a failed operation calls it without a check.
LauncherScopePresentationReducer::LauncherScopePresentationReducer(LauncherDestinationSession& destinations,
                                                                   LauncherStatusSession& status,
                                                                   const LauncherExecutionFeedbackSession& feedback,
                                                                   FailureDocument failureDocument)
    : destinations_(destinations), status_(status), feedback_(feedback), failureDocument_(std::move(failureDocument)) {}

// Returns the title without dots, because Started uses it twice: a store load gives the feedback
// "Loading Store" and the status line "Loading Store...".
std::string LauncherScopePresentationReducer::loadingTitle(LauncherScopeOperationKind kind) {
    switch (kind) {
    case LauncherScopeOperationKind::schedule:
        return "Loading My Schedule";
    case LauncherScopeOperationKind::store:
        return "Loading Store";
    case LauncherScopeOperationKind::clipboard:
        return "Loading Clipboard History";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new kind. A value that matches no case ends up here with an empty title.
    return "";
}

// Used for the feedback only. The status line of a failed operation shows the event's own message
// instead.
std::string LauncherScopePresentationReducer::failureTitle(LauncherScopeOperationKind kind) {
    switch (kind) {
    case LauncherScopeOperationKind::schedule:
        return "Schedule failed";
    case LauncherScopeOperationKind::store:
        return "Store failed";
    case LauncherScopeOperationKind::clipboard:
        return "Clipboard History failed";
    }
    return "";
}

LauncherPresentationDirectives
LauncherScopePresentationReducer::reduceTransition(const LauncherScopeTransition& transition,
                                                   const LauncherScopePresentationSnapshot& snapshot) {
    // Every handler has to return the same type for std::visit, which is why even a single
    // directive is wrapped in LauncherPresentationDirectives.
    return std::visit(
        Overloaded{
            [&](const Transition::Opened& opened) {
                // The stack is cleared before the footer is set, so the snapshot's command is what
                // remains in the footer afterwards.
                clearStack(false);
                footerFromSnapshot(snapshot);
                LauncherPresentationDirectives directives;
                // One flag steers two directives. When true, the list is SetQuery and
                // SyncSelection{false}; when false, it is CloseActions, SetQuery and
                // SyncSelection{true}.
                if (!opened.preserveInteraction) {
                    directives.emplace_back(Directive::CloseActions{});
                }
                directives.emplace_back(Directive::SetQuery{snapshot.query});
                // The selection directive ends every list that has one, so directives applied in
                // order settle the query first.
                directives.emplace_back(Directive::SyncSelection{!opened.preserveInteraction});
                return directives;
            },
            [&](const Transition::Restored& restored) {
                // Unlike the other stack changes here, this leaves tracking destinations and the
                // expanded tracking alone. The query and title come from the event, and the
                // snapshot is not read.
                destinations_.closeToTracking(false);
                status_.setMessage(restored.title);
                return LauncherPresentationDirectives{Directive::CloseActions{}, Directive::SetQuery{restored.query},
                                                      Directive::SyncSelection{true}};
            },
            [&](const Transition::CommandsChanged& changed) {
                // New commands in the same scope touch only the selection; the stack, footer,
                // status and query stay as they are.
                return LauncherPresentationDirectives{Directive::SyncSelection{changed.preferFirst}};
            },
            [&](const Transition::LoadingOpened&) {
                // The snapshot supplies only the footer command here. Its query is ignored, as a
                // loading scope starts with an empty one.
                clearStack(false);
                footerFromSnapshot(snapshot);
                return LauncherPresentationDirectives{Directive::SetQuery{""}, Directive::SyncSelection{true}};
            },
            [&](const Transition::Closed&) {
                // The footer context is dropped explicitly as well as through clearStack(true),
                // because the command belonged to the scope that is closing.
                destinations_.setFooterContextCommand(std::nullopt);
                clearStack(true);
                return LauncherPresentationDirectives{Directive::SetQuery{""}, Directive::ClearFileSearch{},
                                                      Directive::CloseActions{}, Directive::SyncSelection{true}};
            },
        },
        transition.value);
}

LauncherPresentationDirectives
LauncherScopePresentationReducer::reduceOperation(const LauncherScopeOperationEvent& event) {
    return std::visit(Overloaded{
                          [&](const Operation::Started& started) {
                              const auto title = loadingTitle(started.kind);
                              status_.setMessage(title + "...");
                              // The non-tracking destinations go first, so the replacement reported
                              // is from the top to a tracking view beneath it.
                              destinations_.closeToTracking(false);
                              // These are the calls of clearStack in another order, so clearStack
                              // cannot stand in for them without changing what is reported.
                              destinations_.removeTrackingDestinations();
                              destinations_.clearExpandedTracking();
                              // Set without a check, unlike footerFromSnapshot, so the footer of
                              // an earlier operation does not linger.
                              destinations_.setFooterContextCommand(started.context);
                              // The id travels with the feedback so that a later Completed or
                              // Cancelled event can be matched against what is showing.
                              return LauncherPresentationDirectives{Directive::FeedbackRunning{started.id, title},
                                                                    Directive::CloseActions{}};
                          },
                          [&](const Operation::Completed& completed) {
                              // The status is set whichever operation completed; only the feedback
                              // is guarded. If A completes while B's feedback is showing, A's
                              // status text appears and B's feedback stays.
                              status_.setMessage(completed.status);
                              return isShowingFeedback(completed.id)
                                         ? LauncherPresentationDirectives{Directive::FeedbackCleared{}}
                                         : LauncherPresentationDirectives{};
                          },
                          [&](const Operation::Cancelled& cancelled) {
                              // An earlier operation never clears a later operation's feedback.
                              if (!isShowingFeedback(cancelled.id)) {
                                  // A cancellation that no longer owns the feedback also leaves
                                  // the status line alone, which may describe the later operation.
                                  return LauncherPresentationDirectives{};
                              }
                              status_.setMessage("Loading cancelled");
                              return LauncherPresentationDirectives{Directive::FeedbackCleared{}};
                          },
                          [&](const Operation::Failed& failed) {
                              status_.setMessage(failed.message);
                              // The document is optional: without one, the failure shows only in
                              // the status line and the feedback.
                              if (const auto document = failureDocument_(failed.kind, failed.message)) {
                                  destinations_.showDetail(*document, std::nullopt);
                              }
                              return LauncherPresentationDirectives{Directive::FeedbackFinished{
                                  failed.id, CommandExecutionFeedback::Phase::failure, failureTitle(failed.kind)}};
                          },
                      },
                      event.value);
}

// Takes tracking destinations out first, so closeToTracking has none left to stop at and the other
// destinations go with them.
void LauncherScopePresentationReducer::clearStack(bool clearFooterContext) {
    destinations_.removeTrackingDestinations();
    destinations_.clearExpandedTracking();
    destinations_.closeToTracking(clearFooterContext);
}

// An absent command leaves the current footer in place rather than clearing it.
void LauncherScopePresentationReducer::footerFromSnapshot(const LauncherScopePresentationSnapshot& snapshot) {
    if (snapshot.contextCommand) {
        destinations_.setFooterContextCommand(snapshot.contextCommand);
    }
}

// Matches by operation id, since two loads of the same kind could not be told apart otherwise.
bool LauncherScopePresentationReducer::isShowingFeedback(const std::string& id) const {
    return feedback_.isShowing(id);
}

} // namespace kestrovane
