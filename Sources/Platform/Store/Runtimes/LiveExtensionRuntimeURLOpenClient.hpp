#pragma once

#include "Platform/DesktopEntry/DesktopApplication.hpp"
#include "StoreFeature/ExtensionRuntimeClients.hpp"

#include <functional>
#include <vector>

namespace kestrovane {

class DesktopWorkspace;

// Opens what extensions ask to open, when it may be opened at all
// (openableOutsideTarget). A named application (a desktop-file id, a desktop
// entry's path, or an installed application's Name in any case) gets the
// address; an application that cannot be found leaves it to the default
// handler. The workspace is kept by reference; `installedApplications` lists
// what the desktop's menus show.
[[nodiscard]] ExtensionRuntimeURLOpenClient
liveExtensionRuntimeURLOpenClient(DesktopWorkspace& workspace,
                                  std::function<std::vector<DesktopApplication>()> installedApplications);

} // namespace kestrovane
