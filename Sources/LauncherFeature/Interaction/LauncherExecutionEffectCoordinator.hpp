#pragma once

#include "LauncherFeature/Search/LauncherPlatformActions.hpp"

#include <map>
#include <string>

namespace kestrovane {

// The application and desktop effects the launcher's execution code may cause;
// built once by the composition root and copied into its users.
struct LauncherExecutionEffectCoordinator {
    LauncherApplicationActions application;
    LauncherPlatformActions platform;

    // Performs the intents the launcher itself owns (the confetti) and says whether
    // it took this one.
    bool performSemanticIntent(const std::string& id, const std::map<std::string, std::string>& arguments) const;
};

} // namespace kestrovane
