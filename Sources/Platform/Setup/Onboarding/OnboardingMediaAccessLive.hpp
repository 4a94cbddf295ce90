#pragma once

#include "OnboardingFeature/OnboardingMediaAccessClient.hpp"
#include "Platform/Media/AutomationPermissionClient.hpp"

#include <chrono>
#include <string>

namespace kestrovane {

class DesktopWorkspace;
class MainExecutor;
class UserDefaultsStore;
class WorkerPool;

// The music players onboarding offers, live: the media-key catalogue's built-in players
// that have a desktop entry, in its order, each controllable while its MPRIS player is
// on the bus. Asking for a player not running starts it from its entry and waits for
// its player to appear; MPRIS asks the user nothing, so nothing is ever refused.
namespace OnboardingMediaAccessLive {

struct Inputs {
    MainExecutor& main;
    // Desktop entries are read and players looked up here.
    WorkerPool& pool;
    DesktopWorkspace& workspace;
    // Which player stands for Music.
    const UserDefaultsStore& defaults;
    AutomationPermissionClient automation;
    // The D-Bus connection the players are on.
    std::string busConnectionName;
    // How long a started player has to appear before it reads as unsettled.
    std::chrono::milliseconds playerWaitLimit{10000};
};

// Everything in `inputs` but the automation client must outlive the client.
[[nodiscard]] OnboardingMediaAccessClient make(Inputs inputs);

} // namespace OnboardingMediaAccessLive
} // namespace kestrovane
