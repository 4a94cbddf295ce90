#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Activation/ApplicationActivationClient.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

class QWindow;

namespace kestrovane {

// Switches the application to the regular policy while any window that needs it
// (Settings, onboarding, shortcut setup) holds a lease, and back to the policy it
// had once the last lease goes. Also brings windows to the front: at most one
// scheduled presentation per window at a time. Main thread only.
class ApplicationActivationCoordinator {
public:
    struct Lease {
        std::string id; // a UUID
        auto operator<=>(const Lease&) const = default;
    };

    ApplicationActivationCoordinator(ApplicationActivationClient client,
                                     ApplicationWindowPresentationClient windowPresentation);
    ApplicationActivationCoordinator(const ApplicationActivationCoordinator&) = delete;
    ApplicationActivationCoordinator& operator=(const ApplicationActivationCoordinator&) = delete;

    [[nodiscard]] Lease acquireRegularActivationLease();
    // Releasing a lease that is not held does nothing.
    void releaseLease(const Lease& lease);
    // A release for handlers that may outlive the coordinator; does nothing once it is gone.
    [[nodiscard]] std::function<void()> releaseLeaseWeakly(Lease lease);

    // Activates and, on the next turn of the main loop, raises and focuses `window`
    // unless it already has focus by then. A second call before that turn is absorbed.
    void activateAndPresent(QWindow& window);
    // Raises and focuses `window` now and once more on the next turn, without
    // activating the application: for the launcher panel.
    void presentWithoutActivation(QWindow& window);
    // The desktop's activation token of a later start: the next window presented
    // shows for that start, which lets it take the focus.
    void adoptActivationToken(std::string token);
    // Forgets the presentation scheduled for `window`, so a window closing before its
    // turn is not brought back.
    void removePendingPresentationToken(const QWindow& window);
    // Runs steps on later turns of the main loop, after the presentations scheduled before them.
    [[nodiscard]] const ApplicationWindowPresentationClient& windowPresentation() const { return windowPresentation_; }

    [[nodiscard]] std::size_t leaseCount() const { return regularActivationLeases_.size(); }

private:
    void applyActivationToken(QWindow& window);

    ApplicationActivationClient client_;
    ApplicationWindowPresentationClient windowPresentation_;
    std::set<Lease> regularActivationLeases_;
    std::optional<ApplicationActivationPolicy> policyBeforeFirstLease_;
    std::map<const QWindow*, std::string> pendingPresentationTokens_;
    std::optional<std::string> activationToken_;
    WeakReferenceFactory<ApplicationActivationCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
