#pragma once

#include "LauncherFeature/Interaction/LauncherKeyIntent.hpp"

#include <functional>

namespace kestrovane {

// Decides which key intents the scene handles itself, before the model routes
// them: moving along a tracking timeline, the show-results button under an
// inline answer, Tab between the query and the inline arguments' fields, Tab
// between a form's fields and between the account panel's buttons. Main thread only.
namespace LauncherViewKeyRouter {

struct Snapshot {
    bool hasPresentedDocument = false;     // a detail, form or account document, or the camera
    bool hasOpenedTrackingCommand = false; // informative: routing does not read it
    bool hasActiveTrackingTimelineCommand = false;
    int activeTrackingTimelineEventCount = 0;
    bool hasInlineResult = false;
    bool inlineResultIsTracking = false;
    bool isInlineResultsExpanded = false;
    bool isActionPaletteVisible = false;
    bool isSystemMenuVisible = false;
    bool isShowResultsSelected = false;
    // The list under the inline answer still holds a command.
    bool hasAdditionalSearchResults = false;
    // The selected command takes inline arguments beside the query.
    bool hasInlineArguments = false;
    // The scene presents a form.
    bool hasFormDocument = false;
    // The scene presents an account panel.
    bool hasAuthDocument = false;

    bool operator==(const Snapshot&) const = default;
};

struct Actions {
    std::function<void(int step)> moveTrackingTimeline;
    std::function<void(bool selected)> setShowResultsSelected;
    std::function<void()> revealInlineResults;
    std::function<void()> focusSearch;
    // Moves the focus to the next field of the query row (the previous one `backward`);
    // false where there is none, the focus staying put.
    std::function<bool(bool backward)> stepInlineArgumentFocus;
    // Moves the focus to the form's next field (the previous one `backward`); false
    // where the form has none.
    std::function<bool(bool backward)> stepFormFocus;
    // Moves the keyboard between the account panel's buttons; false with one button.
    std::function<bool()> stepAuthFocus;
    // Space on the account panel: runs the button the keyboard is on. Return stays the
    // main button's, as the footer says.
    std::function<bool()> pressFocusedAuthButton;
};

// True when the scene consumed the intent; calls at most two actions before it returns.
[[nodiscard]] bool route(const LauncherKeyIntent& intent, const Snapshot& snapshot, const Actions& actions);

} // namespace LauncherViewKeyRouter

} // namespace kestrovane
