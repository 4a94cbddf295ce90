/*
 * Counts leases to decide the activation policy, and presents windows now or on a later turn. The
 * first lease saves the current policy and the last release restores it. A deferred presentation
 * is identified by window address and a fresh UUID, so a step that was cancelled or replaced
 * recognises itself as stale. A desktop activation token waits separately and is spent on the next
 * window presented. Deferred steps hold weak references, so they tolerate windows that are gone.
 */
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"

#include <QPointer>
#include <QWindow>

namespace kestrovane {

ApplicationActivationCoordinator::ApplicationActivationCoordinator(
    ApplicationActivationClient client, ApplicationWindowPresentationClient windowPresentation)
    : client_(std::move(client)), windowPresentation_(std::move(windowPresentation)) {}

ApplicationActivationCoordinator::Lease ApplicationActivationCoordinator::acquireRegularActivationLease() {
    assertMainThread();
    if (regularActivationLeases_.empty()) {
        // Saved only for the first lease. Later ones would read the regular policy set here and
        // lose the one to return to.
        policyBeforeFirstLease_ = client_.currentPolicy();
        if (*policyBeforeFirstLease_ != ApplicationActivationPolicy::regular) {
            client_.setPolicy(ApplicationActivationPolicy::regular);
        }
    }
    Lease lease{makeUuidString()};
    regularActivationLeases_.insert(lease);
    return lease;
}

void ApplicationActivationCoordinator::releaseLease(const Lease& lease) {
    assertMainThread();
    // The erase runs first, so an unknown or already released lease stops here and cannot restore
    // the policy twice. With accessory saved and leases A and B held, releasing A changes nothing
    // and releasing B sets accessory again.
    if (regularActivationLeases_.erase(lease) == 0 || !regularActivationLeases_.empty()) {
        return;
    }
    if (policyBeforeFirstLease_ && *policyBeforeFirstLease_ != client_.currentPolicy()) {
        client_.setPolicy(*policyBeforeFirstLease_);
    }
    policyBeforeFirstLease_.reset();
}

std::function<void()> ApplicationActivationCoordinator::releaseLeaseWeakly(Lease lease) {
    return weakFactory_.bind(
        [lease = std::move(lease)](ApplicationActivationCoordinator& self) { self.releaseLease(lease); });
}

void ApplicationActivationCoordinator::activateAndPresent(QWindow& window) {
    assertMainThread();
    // A window that already has focus needs no raising, but it still uses up a waiting activation
    // token.
    if (windowPresentation_.isKeyWindow(window)) {
        client_.activate();
        applyActivationToken(window);
        return;
    }
    if (pendingPresentationTokens_.contains(&window)) {
        return;
    }
    const auto token = makeUuidString();
    pendingPresentationTokens_[&window] = token;
    windowPresentation_.schedule(
        weakFactory_.bind([target = QPointer<QWindow>(&window), key = static_cast<const QWindow*>(&window),
                           token](ApplicationActivationCoordinator& coordinator) {
            const auto pending = coordinator.pendingPresentationTokens_.find(key);
            // Matching the address alone is not enough. If a request is removed and the same
            // window is requested again, the map holds the second UUID; the first step sees a
            // mismatch and leaves the entry for the second step.
            if (pending == coordinator.pendingPresentationTokens_.end() || pending->second != token) {
                return;
            }
            if (target) {
                // Focus may have arrived since the request, so it is checked again, before
                // activate() can affect the answer.
                const bool wasKey = coordinator.windowPresentation_.isKeyWindow(*target);
                coordinator.client_.activate();
                if (!wasKey) {
                    coordinator.windowPresentation_.makeKeyAndOrderFront(*target);
                }
                coordinator.applyActivationToken(*target);
            }
            // Runs even when the window is gone, so that its entry does not linger. The key is
            // only compared as an address and never dereferenced.
            coordinator.pendingPresentationTokens_.erase(key);
        }));
}

void ApplicationActivationCoordinator::removePendingPresentationToken(const QWindow& window) {
    assertMainThread();
    pendingPresentationTokens_.erase(&window);
}

void ApplicationActivationCoordinator::adoptActivationToken(std::string token) {
    assertMainThread();
    // A newer token replaces one that has not been used yet.
    activationToken_ = std::move(token);
}

void ApplicationActivationCoordinator::applyActivationToken(QWindow& window) {
    // The exchange empties the field before the token is handed over, so one token completes one
    // startup.
    if (auto token = std::exchange(activationToken_, std::nullopt)) {
        windowPresentation_.completeStartup(window, *token);
    }
}

void ApplicationActivationCoordinator::presentWithoutActivation(QWindow& window) {
    assertMainThread();
    windowPresentation_.makeKeyAndOrderFront(window);
    applyActivationToken(window);
    // Captures its own copy of the callbacks, so this step does not depend on the coordinator
    // still existing. The visibility check keeps a panel hidden in the meantime from being shown
    // again.
    windowPresentation_.schedule([presentation = windowPresentation_, target = QPointer<QWindow>(&window)] {
        if (target && target->isVisible()) {
            presentation.makeKeyAndOrderFront(*target);
        }
    });
}

} // namespace kestrovane
