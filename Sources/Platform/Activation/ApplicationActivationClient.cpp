/*
 * Supplies the live callbacks for activation policy and window presentation. The policy is only a
 * value held in memory and logged on change, while focus is requested window by window through Qt.
 * Work for a later turn goes to the main executor, and startup tokens go to the X11 startup
 * notification.
 */
#include "Platform/Activation/ApplicationActivationClient.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/X11/X11StartupNotification.hpp"

#include <QWindow>

#include <memory>

namespace kestrovane {
namespace {

std::string_view policyName(ApplicationActivationPolicy policy) {
    switch (policy) {
    case ApplicationActivationPolicy::regular:
        return "regular";
    case ApplicationActivationPolicy::accessory:
        return "accessory";
    case ApplicationActivationPolicy::prohibited:
        return "prohibited";
    }
    return "unknown";
}

} // namespace

ApplicationActivationClient ApplicationActivationClient::live() {
    // Shared by the getter and the setter, so a policy set through one is seen by the other, also
    // across copies of the client. It lives as long as any of these callbacks.
    auto policy = std::make_shared<ApplicationActivationPolicy>(ApplicationActivationPolicy::regular);
    return {
        [policy] { return *policy; },
        [policy](ApplicationActivationPolicy newPolicy) {
            *policy = newPolicy;
            static const Logger logger("Activation");
            logger.debug(std::string("activation policy ") + std::string(policyName(newPolicy)));
        },
        [] {},
    };
}

ApplicationWindowPresentationClient ApplicationWindowPresentationClient::live(MainExecutor& main) {
    return {
        [](const QWindow& window) { return window.isActive(); },
        [&main](std::function<void()> step) { main.post(std::move(step)); },
        [](QWindow& window) {
            // A hidden window has to be shown before it can be raised or given focus. This also
            // means that calling the step on a window that was just hidden brings it back.
            window.show();
            window.raise();
            window.requestActivate();
        },
        &X11StartupNotification::complete,
    };
}

} // namespace kestrovane
