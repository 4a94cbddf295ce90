#pragma once

#include "TrackingFeature/CorreoArgentinoSite.hpp"
#include "TrackingFeature/TrackingClients.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class Clock;
class UserDefaultsStore;

inline constexpr std::string_view savedTrackingsKey = "Kestrovane.savedTrackings.v1";

// The saved parcels, kept as one JSON array in the preferences store and read
// afresh on every call. Elements this version cannot read are kept and written
// back after the readable ones; a stored value that is no array is moved to
// "<key>.unreadable" before the first write replaces it.
class SavedTrackingStore {
public:
    SavedTrackingStore(UserDefaultsStore& store, const Clock& clock, std::string key = std::string(savedTrackingsKey),
                       std::string providerID = std::string(correoArgentino::providerID));

    // Newest change first; equal times keep the stored order.
    [[nodiscard]] std::vector<SavedTrackingPackage> packages() const;
    [[nodiscard]] std::optional<SavedTrackingPackage> packageForTrackingNumber(std::string_view trackingNumber) const;
    // Creates the package for the number or replaces the one saved for it (keeping
    // its creation date), and puts it first.
    [[nodiscard]] SavedTrackingChange save(std::string_view trackingNumber, std::string_view displayTrackingNumber,
                                           const std::optional<std::string>& name) const;
    // A name of blanks only clears the name.
    [[nodiscard]] SavedTrackingChange rename(std::string_view id, std::string_view name) const;
    [[nodiscard]] std::optional<SavedTrackingFailure> remove(std::string_view id) const;

    // The provider id, a colon and the number's letters and numbers upper-cased.
    [[nodiscard]] static std::string savedPackageID(std::string_view providerID, std::string_view trackingNumber);

    // The record the tracking session calls; it shares the store and the clock.
    [[nodiscard]] SavedTrackingClient client() const;

private:
    struct StoredList;
    [[nodiscard]] StoredList load() const;
    [[nodiscard]] std::optional<SavedTrackingFailure> write(const StoredList& stored,
                                                            const std::vector<SavedTrackingPackage>& packages) const;

    UserDefaultsStore* store_;
    const Clock* clock_;
    std::string key_;
    std::string providerID_;
};

} // namespace kestrovane
