#pragma once

#include "ApplicationsFeature/SystemCommandEnvironment.hpp"

namespace kestrovane {

// Reads what the running desktop offers: installed programs, the names on the
// session bus (owned or activatable), the current desktops and the display server.
[[nodiscard]] SystemCommandEnvironment probeSystemCommandEnvironment();

} // namespace kestrovane
