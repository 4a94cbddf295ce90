#pragma once

#include <functional>

namespace kestrovane {

class KestrovaneHUDService;
struct CallMuteReport;

// How a call-mute toggle reports on the heads-up display: a progress message when
// it begins, the outcome when the report arrives. The display drops either while
// the launcher panel is visible. `hud` must outlive the closures.
struct CallMuteHUDFeedback {
    std::function<void()> operationBegan;
    std::function<void(const CallMuteReport&)> reportReceived;

    [[nodiscard]] static CallMuteHUDFeedback live(KestrovaneHUDService& hud);
};

} // namespace kestrovane
