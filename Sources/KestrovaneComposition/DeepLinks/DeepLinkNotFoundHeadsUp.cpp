/*
 * Maps a missing link onto a warning, with the advice under the title and the full sentence as
 * detail, and leaves out the preview command and feedback sound.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkNotFoundHeadsUp.hpp"

namespace kestrovane {

KestrovaneHUDPresentation deepLinkNotFoundHeadsUp(const DeepLinkNotFound& missing) {
    return {.title = missing.title,
            .subtitle = missing.advice,
            .detail = missing.sentence(),
            .previewCommand = std::nullopt,
            .systemImage = "exclamationmark.triangle.fill",
            .kind = KestrovaneHUDPresentation::Kind::warning,
            .duration = 6.0,
            .feedbackSoundName = std::nullopt};
}

} // namespace kestrovane
