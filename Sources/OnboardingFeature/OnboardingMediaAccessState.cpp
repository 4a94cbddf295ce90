/*
 * Reads the players or the requested id out of whichever alternative the state holds, with a
 * shared empty value when that alternative has none.
 */
#include "OnboardingFeature/OnboardingMediaAccessState.hpp"

namespace kestrovane {

const std::vector<OnboardingMediaApplication>& OnboardingMediaAccessState::applications() const {
    // Static, so the reference returned while loading stays valid after the call.
    static const std::vector<OnboardingMediaApplication> none;
    if (const auto* loaded = std::get_if<Loaded>(&value)) {
        return loaded->applications;
    }
    if (const auto* requesting = std::get_if<Requesting>(&value)) {
        return requesting->applications;
    }
    return none;
}

const std::string& OnboardingMediaAccessState::requestingID() const {
    static const std::string none;
    const auto* requesting = std::get_if<Requesting>(&value);
    return requesting ? requesting->id : none;
}

} // namespace kestrovane
