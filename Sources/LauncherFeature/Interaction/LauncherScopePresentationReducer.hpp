#pragma once

#include "LauncherFeature/Interaction/LauncherPresentationDirective.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEvent.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class LauncherDestinationSession;
class LauncherExecutionFeedbackSession;
class LauncherStatusSession;

// The open scope as the reducer sees it when an event arrives.
struct LauncherScopePresentationSnapshot {
    std::string query;
    std::optional<LauncherCommand> contextCommand;
};

// What the launcher shows when a command scope changes state or a scope
// operation progresses: it edits the destinations and the status line itself and
// answers the directives that bring the query, selection, palette and feedback in step.
class LauncherScopePresentationReducer {
public:
    using FailureDocument = std::function<std::optional<CommandDetailDocument>(LauncherScopeOperationKind kind,
                                                                               const std::string& message)>;

    LauncherScopePresentationReducer(LauncherDestinationSession& destinations, LauncherStatusSession& status,
                                     const LauncherExecutionFeedbackSession& feedback, FailureDocument failureDocument);

    [[nodiscard]] LauncherPresentationDirectives reduceTransition(const LauncherScopeTransition& transition,
                                                                  const LauncherScopePresentationSnapshot& snapshot);
    [[nodiscard]] LauncherPresentationDirectives reduceOperation(const LauncherScopeOperationEvent& event);

    [[nodiscard]] static std::string loadingTitle(LauncherScopeOperationKind kind);
    [[nodiscard]] static std::string failureTitle(LauncherScopeOperationKind kind);

private:
    void clearStack(bool clearFooterContext);
    void footerFromSnapshot(const LauncherScopePresentationSnapshot& snapshot);
    [[nodiscard]] bool isShowingFeedback(const std::string& id) const;

    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    const LauncherExecutionFeedbackSession& feedback_;
    FailureDocument failureDocument_;
};

} // namespace kestrovane
