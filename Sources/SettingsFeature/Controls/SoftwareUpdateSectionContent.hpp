#pragma once

#include "SettingsFeature/SoftwareUpdateSnapshot.hpp"

#include <string>

namespace kestrovane {

class LocalCalendar;

// What the Software Updates section shows for a snapshot: one read-only row with
// the reason while updates do not work, else the two switches and the check button.
struct SoftwareUpdateSectionContent {
    bool isAvailable = false;
    std::string unavailableReason{};
    bool automaticallyChecks = false;
    bool automaticallyDownloads = false;
    // Downloading follows checking: its switch only works while checks are on.
    bool isDownloadSwitchEnabled = false;
    bool isCheckEnabled = false;
    std::string checkSubtitle{};

    // Dates read in `calendar`'s zone and locale.
    [[nodiscard]] static SoftwareUpdateSectionContent make(const SoftwareUpdateSnapshot& snapshot,
                                                           const LocalCalendar& calendar);

    bool operator==(const SoftwareUpdateSectionContent&) const = default;
};

} // namespace kestrovane
