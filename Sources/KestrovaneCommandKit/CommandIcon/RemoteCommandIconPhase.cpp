/*
 * Maps the state of a remote icon's fetch to a phase, and the phase to the opacity of its
 * fallback.
 */
#include "KestrovaneCommandKit/CommandIcon/RemoteCommandIconPhase.hpp"

namespace kestrovane {

RemoteCommandIconPhase remoteCommandIconPhase(bool hasImage, bool fetchFinished) {
    if (hasImage) {
        return RemoteCommandIconPhase::loaded;
    }
    return fetchFinished ? RemoteCommandIconPhase::failed : RemoteCommandIconPhase::pending;
}

std::optional<double> remoteFallbackOpacity(RemoteCommandIconPhase phase) {
    switch (phase) {
    case RemoteCommandIconPhase::pending:
        return 0.78;
    case RemoteCommandIconPhase::failed:
        return 1.0;
    case RemoteCommandIconPhase::loaded:
        // Leaves the switch for the empty result below, which tells the caller to draw no
        // fallback.
        break;
    }
    return std::nullopt;
}

} // namespace kestrovane
