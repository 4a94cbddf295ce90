#pragma once

#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"
#include "LauncherFeature/Interaction/LauncherKeyIntent.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"

#include <functional>
#include <vector>

namespace kestrovane {

class LauncherModel;

// What the launcher panel asks of the launcher model around each showing and for
// each key press.
struct LauncherPanelModelClient {
    using Dismiss = std::function<void()>;

    std::function<void()> startMediaPolling;
    std::function<void(const LauncherPresentationRequest& request)> handlePresentationRequest;
    // Back to the home screen with the clipboard history open.
    std::function<void()> presentClipboardHistory;
    std::function<void()> openClipboardHistory;
    // No scope, destination, palette or system menu is open.
    std::function<bool()> isRootCommandListActive;
    std::function<void()> stopMediaPlayback;
    // Closes the menus and stops a running camera preview.
    std::function<void()> handlePanelHidden;
    std::function<void()> requestResetOnNextPresentation;
    // Whether an action ran for one of the shortcuts.
    std::function<bool(const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat, Dismiss dismissAfterRun)>
        performActionShortcut;
    // Whether the launcher took the intent.
    std::function<bool(const LauncherKeyIntent& intent, Dismiss hide, Dismiss dismissAfterRun)> handleKeyIntent;

    [[nodiscard]] static LauncherPanelModelClient live(LauncherModel& model);
};

} // namespace kestrovane
