#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// An installed music player the launcher can control, with where that control stands.
struct OnboardingMediaApplication {
    std::string id;       // the player's application id, "com.spotify.client"
    std::string name;     // what the user reads, "Spotify"
    std::string iconPath; // the installed desktop entry, from which its icon is drawn
    OnboardingPermissionStatus status = OnboardingPermissionStatus::notDetermined;

    bool operator==(const OnboardingMediaApplication&) const = default;
};

// The music players onboarding offers to control. Completions run on the main thread;
// none of them fails: a player that cannot be settled answers `partial`, a cancelled
// listing an empty list.
struct OnboardingMediaAccessClient {
    using ApplicationsCompletion = OnceCallable<void(std::vector<OnboardingMediaApplication>)>;
    using RequestCompletion = OnceCallable<void(OnboardingPermissionStatus)>;

    // The installed supported players in a fixed order, with their current status.
    std::function<void(CancellationToken, ApplicationsCompletion)> applications;
    // Asks for control of the player with that id and answers the resulting status.
    std::function<void(const std::string& id, CancellationToken, RequestCompletion)> requestAccess;
    // Where the user grants a refused player control again.
    std::function<void()> openSettings;
};

} // namespace kestrovane
