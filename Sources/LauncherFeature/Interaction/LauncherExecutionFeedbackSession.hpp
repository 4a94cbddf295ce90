#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommand;
class MainExecutor;

// The footer's running / finished indicator. The newest run owns it: a new
// begin replaces whatever is shown and cancels a pending dismissal, and a finish
// whose id is no longer shown is ignored. Finished feedback goes away after
// 2.2 s (4.5 s for a failure). Main thread only.
class LauncherExecutionFeedbackSession {
public:
    // The executor's delayed posts are the session's timer.
    explicit LauncherExecutionFeedbackSession(MainExecutor& main) : main_(main) {}
    LauncherExecutionFeedbackSession(const LauncherExecutionFeedbackSession&) = delete;
    LauncherExecutionFeedbackSession& operator=(const LauncherExecutionFeedbackSession&) = delete;

    [[nodiscard]] const std::optional<CommandExecutionFeedback>& feedback() const { return feedback_; }
    void setFeedback(std::optional<CommandExecutionFeedback> feedback);

    void clear();
    void beginRunning(std::string id, std::string title);
    // Starts running feedback when the policy shows it for `action`, and returns
    // its id for the run's request; otherwise changes nothing.
    [[nodiscard]] std::optional<std::string> begin(const CommandAction& action, const std::string& title,
                                                   const std::optional<LauncherCommand>& command);
    void finish(const std::string& id, CommandExecutionFeedback::Phase phase, std::string title);
    // Whether the feedback with this id is still on screen.
    [[nodiscard]] bool isShowing(const std::string& id) const { return feedback_ && feedback_->id == id; }

    Signal<> feedbackChanged;

private:
    void scheduleDismissal(const std::string& id, CommandExecutionFeedback::Phase phase);

    MainExecutor& main_;
    ScopedCancellation dismissTask_;
    std::optional<CommandExecutionFeedback> feedback_;
    WeakReferenceFactory<LauncherExecutionFeedbackSession> weakFactory_{*this};
};

} // namespace kestrovane
