#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

namespace kestrovane {

class MainExecutor;

// When the palette's search field holds the keyboard focus while the card opens.
// The field takes the focus at once; the card counts as settled 180 ms later, and
// only then does the list follow the selection. With a lifecycle bridge, nothing
// takes the focus while the panel is dismissing. Main thread only.
class ActionPaletteFocus {
public:
    struct State {
        bool allowsFocus = false; // the panel is presented (always, outside a panel)
        bool isOpenTransitionSettled = false;
        bool actionSearchIsFocused = false;

        bool operator==(const State&) const = default;
    };

    // `bridge` is null outside the launcher panel; it must outlive this object.
    ActionPaletteFocus(MainExecutor& main, LauncherViewLifecycleBridge* bridge);
    ActionPaletteFocus(const ActionPaletteFocus&) = delete;
    ActionPaletteFocus& operator=(const ActionPaletteFocus&) = delete;

    // The card was shown: becomes the bridge's newest focus owner and, while the
    // panel is presented, takes the focus.
    void registerFocusOwner();
    // The card was removed: leaves the bridge and gives up the focus.
    void unregisterFocusOwner();

    // Whether the palette's snapshot says it is open; a focus task started while it
    // was closed ends without settling.
    void setSnapshotVisible(bool isVisible) { isSnapshotVisible_ = isVisible; }
    // The field gained or lost the focus on its own (a click elsewhere).
    void setActionSearchFocused(bool isFocused);

    [[nodiscard]] const State& state() const { return state_; }
    // Emitted after every change of state().
    Signal<> changed;

private:
    // Allows the focus and starts the task that takes it, then settles.
    void focusForPresentation();
    // The task's two steps: the field takes the focus, then the card counts as settled.
    void takeFocus(const CancellationToken& task, bool wasVisible);
    void settleOpenTransition(const CancellationToken& task);
    void releaseFocus();
    void update(State state);

    MainExecutor& main_;
    LauncherViewLifecycleBridge* bridge_;
    const LauncherViewLifecycleBridge::FocusOwnerID ownerID_ = LauncherViewLifecycleBridge::FocusOwnerID::make();
    State state_;
    bool isSnapshotVisible_ = false;
    // Cancelled when a newer task starts or the focus is released.
    ScopedCancellation focusTask_;
    SignalConnection focusOwner_;
    WeakReferenceFactory<ActionPaletteFocus> weak_{*this};
};

} // namespace kestrovane
