#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrovane {

class MainExecutor;

// One confetti window on one screen.
struct ConfettiOverlay {
    std::function<void()> present;
    std::function<void()> close;
};

struct ConfettiScheduledAction {
    std::function<void()> cancel;
};

struct ConfettiSound {
    std::function<void()> play; // from the start
    std::function<void()> stop;
};

// Fires confetti across every screen with a cheer and takes the windows away after
// a fixed time. A new presentation ends the running one first; the cheer plays to
// its own end unless stopped. Main thread only.
class ConfettiPresentationService {
public:
    using Schedule = std::function<ConfettiScheduledAction(double delaySeconds, std::function<void()> action)>;

    static constexpr double liveVisibleDuration = 2.8;

    ConfettiPresentationService(std::function<std::vector<ConfettiOverlay>()> makeOverlays, ConfettiSound sound,
                                Schedule schedule, double visibleDuration);
    ConfettiPresentationService(const ConfettiPresentationService&) = delete;
    ConfettiPresentationService& operator=(const ConfettiPresentationService&) = delete;

    // One click-through window per screen above everything, the cheer from the
    // program's resources, the main loop's timer.
    [[nodiscard]] static std::unique_ptr<ConfettiPresentationService> live(MainExecutor& main);

    void present();
    // Ends a running presentation at once: pending end cancelled, sound stopped, windows closed.
    void stop();

    [[nodiscard]] bool isPresenting() const { return !overlays_.empty() || cleanup_.has_value(); }

private:
    void endPresentation(std::uint64_t id);
    void closeOverlays();

    std::function<std::vector<ConfettiOverlay>()> makeOverlays_;
    ConfettiSound sound_;
    Schedule schedule_;
    double visibleDuration_;
    std::vector<ConfettiOverlay> overlays_;
    std::optional<ConfettiScheduledAction> cleanup_;
    std::uint64_t presentationID_ = 0;
    WeakReferenceFactory<ConfettiPresentationService> weakFactory_{*this};
};

} // namespace kestrovane
