#pragma once

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/WeakReferenceFactory.hpp"
#include "Platform/Panel/LauncherPanelGeometry.hpp"
#include "Platform/Panel/PanelAnimationClient.hpp"

#include <chrono>
#include <functional>
#include <optional>

namespace kestrovane {

class LauncherPanel;

// Plays the launcher panel's show animation: the view fades in while it shrinks from
// 108 % to its size. The window is first enlarged by the same 8 % around its final
// centre, with the view held at its final size in the middle, and returns to its
// final frame when the animation ends. Main thread only.
class LauncherPanelPresentationAnimator {
public:
    static constexpr double initialScale = 1.08;
    static constexpr std::chrono::milliseconds duration{240};

    explicit LauncherPanelPresentationAnimator(PanelAnimationClient animations);
    ~LauncherPanelPresentationAnimator();
    LauncherPanelPresentationAnimator(const LauncherPanelPresentationAnimator&) = delete;
    LauncherPanelPresentationAnimator& operator=(const LauncherPanelPresentationAnimator&) = delete;

    // `finalFrame` grown by 8 % around its centre.
    [[nodiscard]] static PanelRect enlargedFrame(const PanelRect& finalFrame);

    // Before the panel is ordered front: enlarges the window and locks the view's size.
    void prepareForPresentation(LauncherPanel& panel, const PanelRect& finalFrame);
    // After it is ordered front; `completion` gets the final frame once the panel has it,
    // and never runs for a cancelled presentation.
    void animatePresentation(LauncherPanel& panel, const PanelRect& finalFrame,
                             std::function<void(const PanelRect&)> completion);
    // Cuts a running presentation short, restoring the final frame at once.
    void cancelPresentation(LauncherPanel& panel);

    [[nodiscard]] bool isPresenting() const { return isPresenting_; }

private:
    void finishPresentation(LauncherPanel& panel, const PanelRect& finalFrame,
                            const std::function<void(const PanelRect&)>& completion);
    void resetContent(LauncherPanel& panel);

    PanelAnimationClient animations_;
    bool isPresenting_ = false;
    std::optional<PanelRect> finalFrame_;
    ScopedCancellation animation_;
    WeakReferenceFactory<LauncherPanelPresentationAnimator> weakFactory_{*this};
};

} // namespace kestrovane
