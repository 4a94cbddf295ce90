/*
 * Wires the launcher's abstract platform actions to the real desktop. Opening addresses goes
 * through the opener watch, starting applications runs on its pool, and clipboard, display and
 * confetti calls are passed straight on. Feedback is converted to a display message on the way,
 * with failures logged first.
 */
#include "Platform/Launcher/LauncherPlatformEffectsFactory.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/Pasteboard/DesktopPasteboard.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"

namespace kestrovane::LauncherPlatformEffectsFactory {

namespace {

// Created on first use and then shared; initialising a local static is thread-safe in C++.
const Logger& launcherLogger() {
    static const Logger instance("launcher");
    return instance;
}

// Starts the application with this desktop-file id; false when it is not installed or will not start.
bool launchByID(DesktopWorkspace& workspace, const std::string& applicationID) {
    // The lookup and the launch may both block, which is why the callers below run this on the
    // pool.
    const auto path = workspace.applicationPath(applicationID);
    if (!path) {
        return false;
    }
    try {
        workspace.launchApplication(*path, {});
        return true;
    } catch (const DesktopWorkspaceError&) {
        // Only workspace errors become false; any other exception passes through to the caller.
        return false;
    }
}

} // namespace

KestrovaneHUDPresentation hudPresentation(const LauncherHUDFeedback& feedback) {
    // Failure is the one phase told apart; all others share the neutral look and the shorter time.
    // The progress kind is not produced here.
    const bool failed = feedback.phase == CommandExecutionFeedback::Phase::failure;
    return {.title = feedback.title,
            .subtitle = feedback.subtitle,
            .detail = feedback.subtitle,
            .previewCommand = feedback.previewCommand,
            .systemImage = feedback.trailingSystemImage,
            .kind = failed ? KestrovaneHUDPresentation::Kind::warning : KestrovaneHUDPresentation::Kind::neutral,
            .duration = failed ? 4.5 : 2.6,
            .feedbackSoundName = std::nullopt};
}

// The returned closures refer to the workspace, main executor, pool and pasteboard, so these must
// outlive the actions. The opener watch itself is copied into the open action.
LauncherPlatformActions live(std::function<void(const KestrovaneHUDPresentation&)> showHUD,
                             std::function<void()> showConfetti, OpenerWatch openers, DesktopPasteboard& pasteboard) {
    auto& workspace = openers.workspace;
    auto& main = openers.main;
    auto& pool = openers.pool;
    LauncherWorkspaceActions workspaceActions{
        .open =
            [openers](const std::string& url, OnceCallable<void(std::optional<std::string>)> completion) {
                openers.open(url, OpenerWatch::answering(std::move(completion)));
            },
        .activateRunningApplication =
            [&workspace](const std::string& applicationID) {
                // Runs on the calling thread and returns its answer directly, unlike the start
                // below, which answers through a completion.
                return workspace.activateRunningApplication(applicationID);
            },
        .openApplication =
            [&workspace, &main, &pool](const std::string& applicationID, OnceCallable<void(bool)> completion) {
                // The token is a fresh one that the caller never receives, so a start cannot be
                // cancelled from outside. The completion gets launchByID's result through the main
                // executor.
                runInBackground<bool>(
                    pool, main, CancellationToken(),
                    [&workspace, applicationID](const CancellationToken&) {
                        return launchByID(workspace, applicationID);
                    },
                    std::move(completion));
            },
        // Reopening an application here means starting it again: single-instance
        // applications raise their window themselves.
        .reopenApplication =
            [&workspace, &pool](const std::string& applicationName) {
                // Nobody waits for this start, so the result of launchByID is dropped and a failed
                // launch goes unreported. The name is copied because the task may run after this
                // call has returned.
                pool.submit([&workspace, applicationName] { launchByID(workspace, applicationName); });
            },
        .applicationPath =
            [&workspace](const std::string& applicationID) { return workspace.applicationPath(applicationID); },
    };
    return {
        .workspace = std::move(workspaceActions),
        .pasteboard = {.readString = [&pasteboard] { return pasteboard.readString(); },
                       .writeString = [&pasteboard](const std::string& text) { pasteboard.writeString(text); }},
        .feedback = {.showHUD =
                         [showHUD = std::move(showHUD)](const LauncherHUDFeedback& feedback) {
                             // A failure is also written to the log, where reports of problems start.
                             if (feedback.phase == CommandExecutionFeedback::Phase::failure) {
                                 // Logged before the display is called, so the entry exists
                                 // whatever showHUD does.
                                 launcherLogger().info("Told the user: " + feedback.title + ": " + feedback.subtitle);
                             }
                             showHUD(hudPresentation(feedback));
                         }},
        .celebration = {.showConfetti = std::move(showConfetti)},
    };
}

} // namespace kestrovane::LauncherPlatformEffectsFactory
