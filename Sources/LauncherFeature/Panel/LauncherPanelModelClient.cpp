/*
 * Builds the panel's set of callbacks, each forwarding to one method of the launcher model.
 */
#include "LauncherFeature/Panel/LauncherPanelModelClient.hpp"

#include "LauncherFeature/Interaction/LauncherModel.hpp"

namespace kestrovane {

// The lambdas fill the struct by position, so they must follow the field order in the header;
// several share the type void(), and swapping those would still compile. Each holds the model by
// reference, so the model must outlive the client and its copies.
LauncherPanelModelClient LauncherPanelModelClient::live(LauncherModel& model) {
    return {
        [&model] { model.startMediaPlaybackPolling(); },
        [&model](const LauncherPresentationRequest& request) { model.handlePresentationRequest(request); },
        [&model] { model.presentClipboardHistory(); },
        [&model] { model.openClipboardHistory(); },
        [&model] { return model.isRootCommandListActive(); },
        [&model] { model.stopMediaPlayback(); },
        [&model] { model.handlePanelHidden(); },
        [&model] { model.resetOnNextPresentation(); },
        [&model](const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat, Dismiss dismissAfterRun) {
            return model.performActionShortcut(candidates, isRepeat, std::move(dismissAfterRun));
        },
        [&model](const LauncherKeyIntent& intent, Dismiss hide, Dismiss dismissAfterRun) {
            return model.handle(intent, std::move(hide), std::move(dismissAfterRun));
        },
    };
}

} // namespace kestrovane
