/*
 * Tests a key intent against the snapshot in a fixed order of precedence: form fields, account
 * panel, any presented document, tracking timeline, inline argument fields, then the show-results
 * button. The first case that applies settles the answer, and its effect goes out through the
 * actions; nothing is remembered between calls. While the action palette or the system menu is
 * open, every path ends in false.
 */
#include "LauncherFeature/Scene/LauncherViewKeyRouter.hpp"

namespace kestrovane::LauncherViewKeyRouter {

namespace {

bool isMenuOpen(const Snapshot& snapshot) {
    return snapshot.isActionPaletteVisible || snapshot.isSystemMenuVisible;
}

// A collapsed, non-tracking inline answer with no menu over it.
bool isShowResultsNavigable(const Snapshot& snapshot) {
    return snapshot.hasInlineResult && !snapshot.inlineResultIsTracking && !snapshot.isInlineResultsExpanded &&
           !isMenuOpen(snapshot);
}

// Down selects the button first and reveals the results on the next press; Up on a selected button
// goes back to the search field. Steps other than 1 and -1 are refused.
bool routeStep(int step, const Snapshot& snapshot, const Actions& actions) {
    if (step == -1) {
        if (!snapshot.isShowResultsSelected) {
            return false;
        }
        actions.setShowResultsSelected(false);
        actions.focusSearch();
        return true;
    }
    if (step == 1) {
        if (snapshot.isShowResultsSelected) {
            actions.revealInlineResults();
        } else if (snapshot.hasAdditionalSearchResults) {
            actions.setShowResultsSelected(true);
        }
        // Without further results Down stays on the card rather than reach the model.
        return true;
    }
    return false;
}

} // namespace

bool route(const LauncherKeyIntent& intent, const Snapshot& snapshot, const Actions& actions) {
    // Has to precede the presented-document test below, which would otherwise turn Tab away while
    // a form is up.
    if (const auto* focus = std::get_if<LauncherKeyIntents::MoveFocus>(&intent);
        focus && snapshot.hasFormDocument && !isMenuOpen(snapshot)) {
        return actions.stepFormFocus(focus->backward);
    }
    // Other intents, Confirm among them, fall through to the tests below.
    if (snapshot.hasAuthDocument && !isMenuOpen(snapshot)) {
        if (std::holds_alternative<LauncherKeyIntents::MoveFocus>(intent)) {
            return actions.stepAuthFocus();
        }
        if (std::holds_alternative<LauncherKeyIntents::MediaPlayPause>(intent)) {
            return actions.pressFocusedAuthButton();
        }
    }
    if (snapshot.hasPresentedDocument) {
        return false;
    }
    const auto* move = std::get_if<LauncherKeyIntents::MoveSelection>(&intent);
    // A longer jump, say a step of 5, moves neither the timeline nor the button.
    const bool isSingleStep = move && (move->step == 1 || move->step == -1);
    if (isSingleStep && snapshot.hasActiveTrackingTimelineCommand && snapshot.activeTrackingTimelineEventCount > 0 &&
        !isMenuOpen(snapshot)) {
        actions.moveTrackingTimeline(move->step);
        return true;
    }
    if (const auto* focus = std::get_if<LauncherKeyIntents::MoveFocus>(&intent);
        focus && snapshot.hasInlineArguments && !isMenuOpen(snapshot)) {
        return actions.stepInlineArgumentFocus(focus->backward);
    }
    if (!isShowResultsNavigable(snapshot)) {
        return false;
    }
    // Confirm is taken only with the button selected and results behind it; otherwise it is left
    // to the caller.
    if (std::holds_alternative<LauncherKeyIntents::Confirm>(intent)) {
        if (snapshot.isShowResultsSelected && snapshot.hasAdditionalSearchResults) {
            actions.revealInlineResults();
            return true;
        }
        return false;
    }
    return move && routeStep(move->step, snapshot, actions);
}

} // namespace kestrovane::LauncherViewKeyRouter
