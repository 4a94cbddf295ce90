#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingCommandMapper.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingInteractionCoordinator.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommandFlowEventSink;
class LauncherCommandScopeSession;
class LauncherDestinationSession;
class LauncherStatusSession;
struct LauncherExtensionInputClient;

// Runs the tracking flows against the launcher's sessions: forms, the opened
// parcel, the footer status and the flow's events. Owns none of them. Main thread only.
class LauncherTrackingInteractionHandler {
public:
    struct Dependencies {
        const LauncherTrackingInteractionCoordinator& tracking;
        LauncherDestinationSession& destinations;
        LauncherStatusSession& status;
        const LauncherCommandScopeSession& scope;
        const LauncherExtensionInputClient& extensionInput;
        const LauncherCommandFlowEventSink& events;
        LauncherTrackingCommandMapper::CarrierPage carrierPage;
    };

    explicit LauncherTrackingInteractionHandler(Dependencies dependencies);

    // False, changing nothing, for an action that is not a tracking one.
    bool apply(const CommandAction& action, const std::optional<LauncherCommand>& contextCommand);

    // "Open Correo Argentino" for the number.
    [[nodiscard]] LauncherAction openCarrierAction(const std::string& trackingNumber) const;

private:
    void applyEvent(const LauncherTrackingInteractionEvent& event);

    Dependencies dependencies_;
};

} // namespace kestrovane
