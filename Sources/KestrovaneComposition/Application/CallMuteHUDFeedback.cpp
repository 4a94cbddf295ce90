/*
 * Maps the two moments of a call-mute toggle, its start and its report, to messages on the
 * heads-up display that the closures hold by reference.
 */
#include "KestrovaneComposition/Application/CallMuteHUDFeedback.hpp"

#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"

namespace kestrovane {

CallMuteFeedbackClient CallMuteHUDFeedback::live(KestrovaneHUDService& hud) {
    return {
        .operationBegan =
            [&hud] {
                // No duration is given, as the length of the operation is unknown here; the
                // message with the outcome comes from reportReceived.
                hud.show({.title = "Slack and Google Meet",
                          .subtitle = "Applying change…",
                          .detail = "Finding the microphone control",
                          .previewCommand = std::nullopt,
                          .systemImage = std::nullopt,
                          .kind = KestrovaneHUDPresentation::Kind::progress,
                          .duration = std::nullopt,
                          .feedbackSoundName = std::nullopt});
            },
        .reportReceived =
            [&hud](const CallMuteReport& report) { hud.show(KestrovaneHUDPresentation::callMute(report)); },
    };
}

} // namespace kestrovane
