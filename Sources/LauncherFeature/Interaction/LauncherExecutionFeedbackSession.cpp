/*
 * Holds one feedback value and one dismissal timer, both tied together by the run's id. begin asks
 * the policy whether to show a run, makes the id and hands it back; finish needs that same id to
 * turn the running state into a result and start the timer. Each change goes through setFeedback,
 * which signals the observers.
 */
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackPolicy.hpp"

#include <chrono>
#include <cstdint>

namespace kestrovane {

namespace {

using Phase = CommandExecutionFeedback::Phase;

// The seconds are scaled to whole nanoseconds, so 2.2 becomes 2,200,000,000.
std::chrono::nanoseconds dismissalDelay(Phase phase) {
    const double seconds = phase == Phase::failure ? 4.5 : 2.2;
    return std::chrono::nanoseconds(static_cast<std::uint64_t>(seconds * 1e9));
}

} // namespace

// Leaves the dismissal timer alone, so callers that replace the feedback cancel or restart it
// themselves.
void LauncherExecutionFeedbackSession::setFeedback(std::optional<CommandExecutionFeedback> feedback) {
    assertMainThread();
    setIfChanged(feedback_, std::move(feedback), [this] { feedbackChanged.emit(); });
}

void LauncherExecutionFeedbackSession::clear() {
    assertMainThread();
    dismissTask_.cancel();
    setFeedback(std::nullopt);
}

void LauncherExecutionFeedbackSession::beginRunning(std::string id, std::string title) {
    assertMainThread();
    dismissTask_.cancel();
    setFeedback(CommandExecutionFeedback{std::move(id), Phase::running, std::move(title)});
}

std::optional<std::string> LauncherExecutionFeedbackSession::begin(const CommandAction& action,
                                                                   const std::string& title,
                                                                   const std::optional<LauncherCommand>& command) {
    assertMainThread();
    // Returning here keeps an earlier run's feedback and its pending dismissal untouched.
    if (!LauncherExecutionFeedbackPolicy::showsRunningFeedback(action)) {
        return std::nullopt;
    }
    auto id = makeUuidString();
    beginRunning(id, LauncherExecutionFeedbackPolicy::runningTitle(action, title, command));
    return id;
}

void LauncherExecutionFeedbackSession::finish(const std::string& id, Phase phase, std::string title) {
    assertMainThread();
    if (!isShowing(id)) {
        return; // a newer run owns the indicator, or it was cleared
    }
    setFeedback(CommandExecutionFeedback{id, phase, std::move(title)});
    scheduleDismissal(id, phase);
}

void LauncherExecutionFeedbackSession::scheduleDismissal(const std::string& id, Phase phase) {
    // Resetting replaces the earlier timer, and the weak binding keeps the callback from reaching
    // a destroyed session.
    dismissTask_.reset(
        main_.postAfter(dismissalDelay(phase), weakFactory_.bind([id](LauncherExecutionFeedbackSession& self) {
            // The id is checked again when the timer fires, because setFeedback may have put
            // another run's feedback on show meanwhile.
            if (self.isShowing(id)) {
                self.dismissTask_.cancel();
                self.setFeedback(std::nullopt);
            }
        })));
}

} // namespace kestrovane
