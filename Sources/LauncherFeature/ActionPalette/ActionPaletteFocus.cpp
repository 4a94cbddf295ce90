/*
 * Runs the palette's focus as a chain of main-thread steps. focusForPresentation sets the state
 * and posts takeFocus, which schedules settleOpenTransition 180 ms later. Both steps carry one
 * token and do nothing once it is cancelled. With a bridge, its callbacks start and release the
 * focus; without one, registering starts it directly.
 */
#include "LauncherFeature/ActionPalette/ActionPaletteFocus.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include <chrono>

namespace kestrovane {
namespace {

// How long the card's open transition takes before the list may scroll.
constexpr std::chrono::milliseconds openTransitionDuration(180);

} // namespace

ActionPaletteFocus::ActionPaletteFocus(MainExecutor& main, LauncherViewLifecycleBridge* bridge)
    : main_(main), bridge_(bridge) {}

void ActionPaletteFocus::registerFocusOwner() {
    if (!bridge_) {
        focusForPresentation();
        return;
    }
    auto registration = bridge_->registerFocusOwner(
        ownerID_, [this] { focusForPresentation(); }, [this] { releaseFocus(); });
    focusOwner_ = std::move(registration.handle);
    // Applies the phase the panel is in at registration; the two callbacks above serve the later
    // ones.
    if (registration.isPresented) {
        focusForPresentation();
    } else {
        releaseFocus();
    }
}

void ActionPaletteFocus::unregisterFocusOwner() {
    focusOwner_.disconnect();
    releaseFocus();
}

void ActionPaletteFocus::setActionSearchFocused(bool isFocused) {
    // Starts from a copy so that the other two flags keep their values.
    auto state = state_;
    state.actionSearchIsFocused = isFocused;
    update(state);
}

void ActionPaletteFocus::focusForPresentation() {
    update({.allowsFocus = true, .isOpenTransitionSettled = false, .actionSearchIsFocused = true});
    const CancellationToken task;
    // Stored before the post, so a release can still cancel a step waiting in the queue.
    focusTask_.reset(task); // cancels the pending one
    // The task sees the snapshot as it was when it started; the rest is read live.
    main_.post(weak_.bind(&ActionPaletteFocus::takeFocus, task, isSnapshotVisible_));
}

void ActionPaletteFocus::takeFocus(const CancellationToken& task, bool wasVisible) {
    // `wasVisible` was bound when the task was posted, so opening the snapshot afterwards doesn't
    // revive this task.
    if (task.isCancelled() || !wasVisible || !state_.allowsFocus) {
        return;
    }
    setActionSearchFocused(true);
    main_.postAfter(openTransitionDuration, weak_.bind(&ActionPaletteFocus::settleOpenTransition, task));
}

void ActionPaletteFocus::settleOpenTransition(const CancellationToken& task) {
    if (task.isCancelled() || !state_.allowsFocus) {
        return;
    }
    update({.allowsFocus = true, .isOpenTransitionSettled = true, .actionSearchIsFocused = true});
}

void ActionPaletteFocus::releaseFocus() {
    focusTask_.cancel();
    // A default State has all three flags false, so the next presentation must settle anew.
    update({});
}

void ActionPaletteFocus::update(State state) {
    setIfChanged(state_, state, [this] { changed.emit(); });
}

} // namespace kestrovane
