#pragma once

#include "TrackingFeature/CorreoArgentinoLookupClient.hpp"

namespace kestrovane {

class UserDefaultsStore;

namespace TrackingPlatformFactory {

// The carrier's real form origin, which the composition root passes.
[[nodiscard]] std::string correoArgentinoFormOrigin();

// The live lookup client and the saved packages under "Kestrovane.savedTrackings.v1".
[[nodiscard]] TrackingClients makeClients(CorreoArgentinoLookupDependencies lookup, UserDefaultsStore& defaults);

} // namespace TrackingPlatformFactory
} // namespace kestrovane
