/*
 * Runs one presentation at a time: present() stops the old one, shows new overlays and schedules
 * their removal, and a counter tells a current ending from a stale one.
 */
#include "LauncherFeature/Confetti/ConfettiPresentationService.hpp"

#include <utility>

namespace kestrovane {

ConfettiPresentationService::ConfettiPresentationService(std::function<std::vector<ConfettiOverlay>()> makeOverlays,
                                                         ConfettiSound sound, Schedule schedule, double visibleDuration)
    : makeOverlays_(std::move(makeOverlays)), sound_(std::move(sound)), schedule_(std::move(schedule)),
      visibleDuration_(visibleDuration) {}

void ConfettiPresentationService::present() {
    stop();
    overlays_ = makeOverlays_();
    for (const auto& overlay : overlays_) {
        overlay.present();
    }
    sound_.play();
    cleanup_ = schedule_(visibleDuration_, weakFactory_.bind([id = presentationID_](ConfettiPresentationService& self) {
        self.endPresentation(id);
    }));
}

void ConfettiPresentationService::stop() {
    // Makes an ending that is already on its way harmless: if it carries id 3 and the counter is
    // now 4, endPresentation() returns without closing the newer overlays.
    ++presentationID_;
    if (auto cleanup = std::exchange(cleanup_, std::nullopt)) {
        cleanup->cancel();
    }
    sound_.stop();
    closeOverlays();
}

void ConfettiPresentationService::endPresentation(std::uint64_t id) {
    if (id != presentationID_) {
        return;
    }
    cleanup_.reset();
    closeOverlays();
}

void ConfettiPresentationService::closeOverlays() {
    // The member is emptied before the first close runs, so a nested call finds no overlays to
    // close twice.
    for (const auto& overlay : std::exchange(overlays_, {})) {
        overlay.close();
    }
}

} // namespace kestrovane
