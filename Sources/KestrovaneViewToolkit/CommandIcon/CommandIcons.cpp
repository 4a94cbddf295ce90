/*
 * Turns the two loading flags into a phase and that phase into an opacity, 0 when it has none.
 */
#include "KestrovaneViewToolkit/CommandIcon/CommandIcons.hpp"

#include "KestrovaneCommandKit/CommandIcon/RemoteCommandIconPhase.hpp"

namespace kestrovane {

qreal CommandIcons::remoteFallbackOpacity(bool hasImage, bool fetchFinished) {
    return kestrovane::remoteFallbackOpacity(remoteCommandIconPhase(hasImage, fetchFinished)).value_or(0);
}

} // namespace kestrovane
