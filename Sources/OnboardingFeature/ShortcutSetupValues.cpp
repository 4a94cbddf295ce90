/*
 * Small pure helpers that map a reservation to a fixed name or a held flag, and a stage to its
 * panel size.
 */
#include "OnboardingFeature/ShortcutSetupValues.hpp"

namespace kestrovane {

std::string_view name(ShortcutReservation reservation) {
    switch (reservation) {
    case ShortcutReservation::spotlightSearch:
        return "spotlightSearch";
    case ShortcutReservation::spotlightFinder:
        return "spotlightFinder";
    case ShortcutReservation::system:
        return "system";
    case ShortcutReservation::none:
        return "none";
    case ShortcutReservation::unknown:
        return "unknown";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

bool isReserved(ShortcutReservation reservation) {
    // Tests for the two free values, so an enumerator added later counts as held unless it is
    // excluded here.
    return reservation != ShortcutReservation::none && reservation != ShortcutReservation::unknown;
}

ShortcutSetupPanelSize preferredSize(const ShortcutSetupStage& stage) {
    return stage.is<ShortcutSetupStage::Guide>() ? ShortcutSetupPanelSize{320, 470} : ShortcutSetupPanelSize{360, 520};
}

} // namespace kestrovane
