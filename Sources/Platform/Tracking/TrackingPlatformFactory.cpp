/*
 * Builds the parcel-tracking clients, one that looks parcels up and one over the saved packages,
 * from the dependencies the caller passes in.
 */
#include "Platform/Tracking/TrackingPlatformFactory.hpp"

#include "TrackingFeature/CorreoArgentinoSite.hpp"
#include "TrackingFeature/SavedTrackingStore.hpp"

namespace kestrovane::TrackingPlatformFactory {

std::string correoArgentinoFormOrigin() {
    return "https://" + std::string(correoArgentino::webHost);
}

TrackingClients makeClients(CorreoArgentinoLookupDependencies lookup, UserDefaultsStore& defaults) {
    // The store is built first because it reads `lookup.clock`, and the next statement moves
    // `lookup` away.
    const SavedTrackingStore saved(defaults, lookup.clock, std::string(savedTrackingsKey),
                                   std::string(correoArgentino::providerID));
    return {.lookup = correoArgentinoLookupClient(std::move(lookup)), .saved = saved.client()};
}

} // namespace kestrovane::TrackingPlatformFactory
