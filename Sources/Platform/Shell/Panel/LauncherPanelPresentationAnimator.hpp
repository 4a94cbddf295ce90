#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"
#include "Platform/Shell/Panel/PanelAnimationClient.hpp"

#include <chrono>
#include <functional>

namespace kestrovane {

class LauncherPanel;

// Plays the launcher panel's show animation: the view fades in while it shrinks from
// 108 % to its size. The window keeps its final frame throughout, because an X11
// window manager shows a resize of a mapped window as a visible jump; the clear
// margins around the view's surfaces leave room for the larger start. Main thread only.
class LauncherPanelPresentationAnimator {
public:
    static constexpr double initialScale = 1.08;
    static constexpr std::chrono::milliseconds duration{240};

    explicit LauncherPanelPresentationAnimator(PanelAnimationClient animations);
    ~LauncherPanelPresentationAnimator();
    LauncherPanelPresentationAnimator(const LauncherPanelPresentationAnimator&) = delete;
    LauncherPanelPresentationAnimator& operator=(const LauncherPanelPresentationAnimator&) = delete;

    // Before the panel is ordered front: gives the window its final frame and the view
    // the animation's first state, so the first frame shown is already the animation's.
    void prepareForPresentation(LauncherPanel& panel, const ScreenRect& finalFrame);
    // After it is ordered front; `completion` gets the final frame once the panel has it,
    // and never runs for a cancelled presentation.
    void animatePresentation(LauncherPanel& panel, const ScreenRect& finalFrame,
                             OnceCallable<void(const ScreenRect&)> completion);
    // Cuts a running presentation short, showing the view as it ends.
    void cancelPresentation(LauncherPanel& panel);

    [[nodiscard]] bool isPresenting() const { return isPresenting_; }

private:
    void finishPresentation(LauncherPanel& panel, const ScreenRect& finalFrame,
                            OnceCallable<void(const ScreenRect&)> completion);
    void resetContent(LauncherPanel& panel);

    PanelAnimationClient animations_;
    bool isPresenting_ = false;
    ScopedCancellation animation_;
    WeakReferenceFactory<LauncherPanelPresentationAnimator> weakFactory_{*this};
};

} // namespace kestrovane
