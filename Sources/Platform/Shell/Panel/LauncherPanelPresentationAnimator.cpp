/*
 * Drives a fade and scale of the panel's hosted view from progress values that the animation
 * client supplies. prepareForPresentation must come first, because it sets isPresenting_, and
 * finishPresentation does nothing without that flag. From there a presentation ends either in
 * finishPresentation, which reports the final frame, or in cancelPresentation, which reports
 * nothing. Both go through resetContent, so the view is left opaque and at full size.
 */
#include "Platform/Shell/Panel/LauncherPanelPresentationAnimator.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"

#include <QPointer>
#include <QQuickItem>

namespace kestrovane {

LauncherPanelPresentationAnimator::LauncherPanelPresentationAnimator(PanelAnimationClient animations)
    : animations_(std::move(animations)) {}

LauncherPanelPresentationAnimator::~LauncherPanelPresentationAnimator() = default;

void LauncherPanelPresentationAnimator::prepareForPresentation(LauncherPanel& panel, const ScreenRect& finalFrame) {
    isPresenting_ = true;
    panel.setFrame(finalFrame);
    if (auto* view = panel.hostedItem()) {
        view->setOpacity(0);
        view->setScale(initialScale);
    }
}

void LauncherPanelPresentationAnimator::animatePresentation(LauncherPanel& panel, const ScreenRect& finalFrame,
                                                            OnceCallable<void(const ScreenRect&)> completion) {
    auto* view = panel.hostedItem();
    if (!view) {
        finishPresentation(panel, finalFrame, std::move(completion));
        return;
    }
    // The view, the panel and this animator are all held weakly, since any of them may be
    // destroyed while the animation runs. If the panel or the animator is gone at the end, the
    // completion is dropped.
    animation_.reset(animations_.run(
        duration, PanelAnimationClient::CubicBezier{0.16, 1.0, 0.3, 1.0},
        [view = QPointer<QQuickItem>(view)](double progress) {
            if (view) {
                view->setOpacity(progress);
                // Runs from 1.08 down to 1: at progress 0.5 the scale is 1.08 - 0.08 * 0.5 = 1.04.
                view->setScale(initialScale + (1 - initialScale) * progress);
            }
        },
        weakFactory_.bindOnce([target = QPointer<LauncherPanel>(&panel), finalFrame,
                               completion = std::move(completion)](LauncherPanelPresentationAnimator& self) mutable {
            if (target) {
                self.finishPresentation(*target, finalFrame, std::move(completion));
            }
        })));
}

void LauncherPanelPresentationAnimator::finishPresentation(LauncherPanel& panel, const ScreenRect& finalFrame,
                                                           OnceCallable<void(const ScreenRect&)> completion) {
    if (!isPresenting_) {
        return;
    }
    resetContent(panel);
    isPresenting_ = false;
    // Called last, with the flag already cleared, so a completion that checks isPresenting() or
    // starts another presentation finds this one over.
    completion(finalFrame);
}

void LauncherPanelPresentationAnimator::cancelPresentation(LauncherPanel& panel) {
    resetContent(panel);
    isPresenting_ = false;
}

void LauncherPanelPresentationAnimator::resetContent(LauncherPanel& panel) {
    animation_.cancel();
    if (auto* view = panel.hostedItem()) {
        view->setOpacity(1);
        view->setScale(1);
    }
}

} // namespace kestrovane
