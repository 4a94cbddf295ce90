/*
 * Gives camera values their names by using the enum value, or the variant's index, as a position
 * in a table. Each table must keep the order of the declarations in the header: `denied` is 2 and
 * finds "denied", so a case added or moved there must be added or moved here too.
 */
#include "CameraFeature/CameraValues.hpp"

#include <array>

namespace kestrovane {

std::string_view name(CameraAuthorizationStatus status) {
    static constexpr std::array<std::string_view, 5> names = {"notDetermined", "authorized", "denied", "restricted",
                                                              "unavailable"};
    return names.at(static_cast<std::size_t>(status));
}

std::string_view name(CameraFailure failure) {
    static constexpr std::array<std::string_view, 3> names = {"noCameraAvailable", "previewStopped",
                                                              "previewUnavailable"};
    return names.at(static_cast<std::size_t>(failure));
}

std::string_view name(CameraFeedback feedback) {
    static constexpr std::array<std::string_view, 5> names = {"photoCopied", "photoCopyFailed", "mirroringEnabled",
                                                              "mirroringDisabled", "settingsUnavailable"};
    return names.at(static_cast<std::size_t>(feedback));
}

std::string_view CameraPhase::name() const {
    static constexpr std::array<std::string_view, 7> names = {
        "unavailable",    "permissionRequired", "requestingPermission", "permissionDenied", "permissionRestricted",
        "openingShutter", "previewing"};
    // Counts from zero in the variant's order, so Previewing has index 6. An index beyond the
    // table makes at() throw.
    return names.at(value.index());
}

} // namespace kestrovane
