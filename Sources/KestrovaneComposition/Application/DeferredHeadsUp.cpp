/*
 * Keeps at most one message and, while the launcher panel is visible, looks again every 500 ms,
 * handing the message to the display at the first look that finds the panel hidden.
 */
#include "KestrovaneComposition/Application/DeferredHeadsUp.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"

namespace kestrovane {

DeferredHeadsUp::Display DeferredHeadsUp::Display::live(KestrovaneHUDService& hud) {
    return {
        .show = [&hud](const KestrovaneHUDPresentation& presentation) { hud.show(presentation); },
        .launcherIsVisible =
            [&hud] {
                return hud.presentationGate().launcherPhase() == KestrovaneHUDPresentationGate::LauncherPhase::visible;
            },
    };
}

DeferredHeadsUp::DeferredHeadsUp(MainExecutor& main, Display display) : main_(main), display_(std::move(display)) {}

DeferredHeadsUp::~DeferredHeadsUp() {
    recheck_.cancel();
}

void DeferredHeadsUp::show(KestrovaneHUDPresentation presentation) {
    assertMainThread();
    waiting_ = std::move(presentation);
    // The call below starts its own recheck if one is needed; a pending one left running would add
    // a second chain.
    recheck_.cancel();
    showWhenLauncherHidden();
}

void DeferredHeadsUp::showWhenLauncherHidden() {
    if (!waiting_) {
        return;
    }
    if (display_.launcherIsVisible()) {
        recheck_ =
            main_.postAfter(launcherRecheckInterval, weakFactory_.bind(&DeferredHeadsUp::showWhenLauncherHidden));
        return;
    }
    // Emptied before the display runs, so a message that arrives during the call stays waiting.
    display_.show(*std::exchange(waiting_, std::nullopt));
}

} // namespace kestrovane
