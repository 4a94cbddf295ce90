/*
 * Answers one intent id, the confetti one, by starting the celebration, and returns false for the
 * rest so that the orchestrator starts them in its session.
 */
#include "LauncherFeature/Interaction/LauncherExecutionEffectCoordinator.hpp"

#include "KestrovaneCommandKit/CommandRequests.hpp"

namespace kestrovane {

bool LauncherExecutionEffectCoordinator::performSemanticIntent(const std::string& id,
                                                               const std::map<std::string, std::string>&) const {
    if (id != LauncherConfettiIntent::id) {
        return false;
    }
    platform.celebration.showConfetti();
    return true;
}

} // namespace kestrovane
