#pragma once

#include "Platform/DesktopEntry/DesktopApplication.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"
#include "StoreFeature/ExtensionRuntimeClients.hpp"

#include <functional>
#include <vector>

namespace kestrovane {

// Opens what extensions ask to open, when it may be opened at all
// (openableOutsideTarget). A named application (a desktop-file id, a desktop
// entry's path, or an installed application's Name in any case) gets the
// address; an application that cannot be found leaves it to the default
// handler. What may not be opened is refused at once, on the calling thread;
// everything else is answered on the main thread as the openers' watch gives it.
// `installedApplications` lists what the desktop's menus show.
[[nodiscard]] ExtensionRuntimeURLOpenClient
liveExtensionRuntimeURLOpenClient(OpenerWatch openers,
                                  std::function<std::vector<DesktopApplication>()> installedApplications);

} // namespace kestrovane
