#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <string>
#include <vector>

namespace kestrovane {

// What the settings window shows of the running application: the four hot-key
// status texts, the store's last import message and the imported extensions.
// No equality: the settings model tells its observers of every replacement.
struct SettingsSnapshot {
    std::string hotKeyStatus{};
    std::string clipboardHotKeyStatus{};
    std::string confettiHotKeyStatus{};
    std::string callMuteHotKeyStatus{};
    std::string storeImportMessage{};
    std::vector<StoreInstalledExtension> installedStoreExtensions{};
};

// Whether the application starts with the session, and the text the switch shows.
struct SettingsLoginItemSnapshot {
    bool isEnabledOrPendingApproval = false;
    std::string statusDescription{};

    bool operator==(const SettingsLoginItemSnapshot&) const = default;
};

} // namespace kestrovane
