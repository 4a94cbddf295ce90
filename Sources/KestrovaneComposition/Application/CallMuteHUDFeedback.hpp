#pragma once

#include "CallsFeature/CallMuteClient.hpp"

namespace kestrovane {

class KestrovaneHUDService;

// How a call-mute toggle reports on the heads-up display: a progress message when
// it begins, the outcome when the report arrives. The display drops either while
// the launcher panel is visible. `hud` must outlive the closures.
namespace CallMuteHUDFeedback {

[[nodiscard]] CallMuteFeedbackClient live(KestrovaneHUDService& hud);

} // namespace CallMuteHUDFeedback
} // namespace kestrovane
