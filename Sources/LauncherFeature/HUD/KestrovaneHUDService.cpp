/*
 * Takes a message from the launcher gate to the screen: finds the place, sizes the capsule, fills
 * the panel, plays the sound, announces the text and starts the dismissal timer. Visibility moves
 * from hidden through appearing, visible and disappearing, driven by animate and its delayed
 * finishAnimation. Two generation counters, one for messages and one for animations, let a late
 * callback notice that it has been overtaken. The panel is created on the first message and reused
 * afterwards.
 */
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "LauncherFeature/HUD/AccessibilityAnnouncer.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDGeometry.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPanel.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDSubtitleFitting.hpp"

namespace kestrovane {
namespace {

// When detail and subtitle are equal, the text is spoken once instead of twice.
std::string announcementText(const KestrovaneHUDPresentation& presentation) {
    if (presentation.detail == presentation.subtitle) {
        return presentation.subtitle;
    }
    return presentation.subtitle + ". " + presentation.detail;
}

} // namespace

KestrovaneHUDService::KestrovaneHUDService(MainExecutor& main, std::shared_ptr<KestrovaneHUDAnchorSource> anchorSource,
                                           KestrovaneHUDEnvironment environment)
    : main_(main), anchorSource_(std::move(anchorSource)), environment_(std::move(environment)) {
    if (environment_.observeScreenChanges) {
        screenChanges_ = environment_.observeScreenChanges([this] { screenParametersDidChange(); });
    }
}

KestrovaneHUDService::~KestrovaneHUDService() = default;

void KestrovaneHUDService::show(KestrovaneHUDPresentation presentation) {
    assertMainThread();
    if (auto admitted = presentationGate_.admit(std::move(presentation))) {
        present(*admitted);
    }
}

void KestrovaneHUDService::hide() {
    assertMainThread();
    // A dismissal callback that still runs now finds a different generation and does nothing.
    ++presentationGeneration_;
    reset();
}

void KestrovaneHUDService::screenParametersDidChange() {
    assertMainThread();
    hide();
}

void KestrovaneHUDService::launcherDidBecomeVisible() {
    assertMainThread();
    // The gate changes first, so a message arriving from here on is dropped; reset then removes a
    // capsule that is already up.
    presentationGate_.launcherDidBecomeVisible();
    reset();
}

void KestrovaneHUDService::launcherWillHide() {
    assertMainThread();
    presentationGate_.launcherWillHide();
}

void KestrovaneHUDService::launcherDidHide() {
    assertMainThread();
    if (auto pending = presentationGate_.launcherDidHide()) {
        present(*pending);
    }
}

void KestrovaneHUDService::present(const KestrovaneHUDPresentation& presentation) {
    // The new message takes over the timing: the old timer is cancelled, and the number captured
    // here ties the next timer to this message alone.
    const auto generation = ++presentationGeneration_;
    dismissal_.cancel();
    if (!panel_) {
        panel_ = environment_.makePanel();
    }

    std::optional<KestrovaneHUDScreen> screen;
    double centreX = 0;
    // Centred under the tray icon when its place is known, otherwise in the middle of the main
    // screen's visible frame.
    if (auto anchor = anchorSource_->anchor()) {
        screen = anchor->screen;
        centreX = anchor->itemFrame.centre().x;
    } else if ((screen = anchorSource_->screens().mainScreen())) {
        centreX = screen->visibleFrame.centre().x;
    }
    if (!screen) {
        // Nowhere to draw; an earlier capsule stays until the next message or reset.
        return;
    }

    const auto [titleWidth, subtitleWidth] = environment_.measureText(presentation.title, presentation.subtitle);
    const double width =
        KestrovaneHUDGeometry::width(titleWidth, subtitleWidth, presentation.previewCommand.has_value(),
                                     presentation.hasTrailingAccessory(), screen->visibleFrame);
    panel_->setFrame(KestrovaneHUDGeometry::panelFrame(width, centreX, KestrovaneHUDGeometry::top(screen->frame),
                                                       screen->visibleFrame));
    // Fitting needs the final width: the geometry may have capped it at the maximum, which is when
    // a long subtitle runs out of room.
    panel_->setContent(fittingSubtitle(presentation, width), width);
    if (presentation.feedbackSoundName) {
        environment_.playFeedbackSound(*presentation.feedbackSoundName);
    }

    if (visibility_ == Visibility::appearing || visibility_ == Visibility::visible) {
        // Already up: the content changed in place and a running animation goes on.
        panel_->orderFront();
    } else {
        // Reached from hidden or disappearing; a capsule that is fading out is turned round
        // instead of being left to vanish with the new message.
        animate(true);
    }

    environment_.announcer->announce(announcementText(presentation),
                                     presentation.kind == KestrovaneHUDPresentation::Kind::warning
                                         ? AnnouncementPriority::high
                                         : AnnouncementPriority::medium);

    if (presentation.duration) {
        // The duration is in fractional seconds, which chrono does not convert implicitly to whole
        // nanoseconds: 1.8 becomes 1,800,000,000.
        const auto delay =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(*presentation.duration));
        dismissal_.reset(main_.postAfter(delay, weakFactory_.bind([generation](KestrovaneHUDService& self) {
            if (self.presentationGeneration_ == generation) {
                self.dismissal_.cancel();
                self.dismiss();
            }
        })));
    }
}

KestrovaneHUDPresentation KestrovaneHUDService::fittingSubtitle(const KestrovaneHUDPresentation& presentation,
                                                                double width) const {
    if (!environment_.subtitleFits) {
        return presentation;
    }
    const double textWidth = KestrovaneHUDGeometry::textWidth(width, presentation.previewCommand.has_value(),
                                                              presentation.hasTrailingAccessory());
    auto shown = presentation;
    shown.subtitle = KestrovaneHUDSubtitleFitting::fitted(presentation.subtitle, [&](const std::string& subtitle) {
        return environment_.subtitleFits(subtitle, textWidth);
    });
    return shown;
}

void KestrovaneHUDService::dismiss() {
    ++presentationGeneration_;
    dismissal_.cancel();
    // Only a capsule that is up or on its way up fades out; one already disappearing keeps its
    // running animation.
    if (panel_ && panel_->isVisible() && (visibility_ == Visibility::appearing || visibility_ == Visibility::visible)) {
        animate(false);
    }
}

void KestrovaneHUDService::reset() {
    dismissal_.cancel();
    animationCompletion_.cancel();
    // Makes a pending finishAnimation stale, so it cannot set the visibility to visible after the
    // panel was ordered out.
    ++animationGeneration_;
    if (panel_) {
        panel_->orderOut();
    }
    visibility_ = Visibility::hidden;
}

void KestrovaneHUDService::animate(bool showing) {
    animationCompletion_.cancel();
    const auto generation = ++animationGeneration_;
    // True only from hidden. A capsule caught while disappearing continues from its current look,
    // without a jump.
    const bool startFromHidden = showing && visibility_ == Visibility::hidden;
    panel_->animateVisibility(showing, startFromHidden, environment_.reduceMotion());
    if (showing) {
        panel_->orderFront();
        visibility_ = Visibility::appearing;
    } else {
        visibility_ = Visibility::disappearing;
    }
    // The service keeps its own clock for the end of the animation; generation and direction
    // travel with the callback, so it completes only the animation that scheduled it.
    animationCompletion_.reset(main_.postAfter(
        animationDuration, weakFactory_.bind(&KestrovaneHUDService::finishAnimation, generation, showing)));
}

void KestrovaneHUDService::finishAnimation(std::uint64_t generation, bool showing) {
    if (animationGeneration_ != generation) {
        return;
    }
    panel_->finishVisibilityAnimation();
    animationCompletion_.cancel();
    visibility_ = showing ? Visibility::visible : Visibility::hidden;
    // The window is ordered out only now, because doing so when the fade began would have hidden
    // the animation.
    if (!showing) {
        panel_->orderOut();
    }
}

} // namespace kestrovane
