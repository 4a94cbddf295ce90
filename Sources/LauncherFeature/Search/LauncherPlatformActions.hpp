#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Search/LauncherHUDFeedback.hpp"

#include <functional>
#include <optional>
#include <string>

// What launcher commands ask of the application and the desktop. Main thread only;
// completions run on the main executor.
namespace kestrovane {

struct LauncherApplicationActions {
    std::function<void()> showSettings;
    std::function<void()> quit;

    [[nodiscard]] static LauncherApplicationActions inert();
};

// Applications are named by their desktop-file id.
struct LauncherWorkspaceActions {
    // Opens a URL with its default handler and answers why it did not open, or
    // nothing when it did.
    std::function<void(const std::string& url, OnceCallable<void(std::optional<std::string> failure)> completion)> open;
    // Raises a running instance; false when none runs.
    std::function<bool(const std::string& applicationID)> activateRunningApplication;
    // Launches and raises the application; false when it is not installed or fails to start.
    std::function<void(const std::string& applicationID, OnceCallable<void(bool opened)> completion)> openApplication;
    // Asks the application to show its window again; the outcome is not reported.
    std::function<void(const std::string& applicationName)> reopenApplication;
    // The desktop entry's path; none when the application is not installed.
    std::function<std::optional<std::string>(const std::string& applicationID)> applicationPath;

    [[nodiscard]] static LauncherWorkspaceActions inert();
};

struct LauncherPasteboardActions {
    std::function<std::optional<std::string>()> readString;
    std::function<void(const std::string& text)> writeString;

    [[nodiscard]] static LauncherPasteboardActions inert();
};

struct LauncherFeedbackActions {
    std::function<void(const LauncherHUDFeedback& feedback)> showHUD;

    [[nodiscard]] static LauncherFeedbackActions inert();
};

struct LauncherCelebrationActions {
    std::function<void()> showConfetti;

    [[nodiscard]] static LauncherCelebrationActions inert();
};

struct LauncherPlatformActions {
    LauncherWorkspaceActions workspace;
    LauncherPasteboardActions pasteboard;
    LauncherFeedbackActions feedback;
    LauncherCelebrationActions celebration;

    [[nodiscard]] static LauncherPlatformActions inert();
};

} // namespace kestrovane
