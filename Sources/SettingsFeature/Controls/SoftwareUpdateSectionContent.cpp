/*
 * Maps a snapshot to the section's fields in one step, choosing by what `availability` holds
 * between the reason alone and the full set of controls.
 */
#include "SettingsFeature/Controls/SoftwareUpdateSectionContent.hpp"

#include "KestrovaneShared/Time/LocalCalendar.hpp"

namespace kestrovane {

SoftwareUpdateSectionContent SoftwareUpdateSectionContent::make(const SoftwareUpdateSnapshot& snapshot,
                                                                const LocalCalendar& calendar) {
    if (const auto* unavailable = std::get_if<SoftwareUpdateSnapshot::Unavailable>(&snapshot.availability)) {
        // The fields left out keep their initializers, so `isAvailable` and both enabled flags
        // stay false.
        return {.unavailableReason = unavailable->reason};
    }
    // `automaticallyDownloads` keeps its value while checks are off; only the switch's enabled
    // flag drops.
    return {
        .isAvailable = true,
        .automaticallyChecks = snapshot.automaticallyChecks,
        .automaticallyDownloads = snapshot.automaticallyDownloads,
        .isDownloadSwitchEnabled = snapshot.automaticallyChecks,
        .isCheckEnabled = snapshot.canCheck(),
        .checkSubtitle = snapshot.lastCheck ? "Last checked " + calendar.mediumDateShortTime(*snapshot.lastCheck)
                                            : "Keep Kestrovane up to date.",
    };
}

} // namespace kestrovane
