#pragma once

#include "SettingsFeature/SettingsClients.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The calendar applications and browsers the settings offer: "System Default",
// then each candidate installed here, by desktop-file id, looked up afresh on
// every call.
namespace SettingsApplicationCatalog {

// The installed entry's path for a desktop-file id, or none.
using ApplicationPath = std::function<std::optional<std::string>(const std::string& desktopFileID)>;

[[nodiscard]] SettingsApplicationCatalogClient client(ApplicationPath applicationPath);

} // namespace SettingsApplicationCatalog
} // namespace kestrovane
