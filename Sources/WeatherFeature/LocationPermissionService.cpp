/*
 * Gathers callers that need location permission behind one prompt and gives them one shared
 * answer. A decided status is answered on the spot; an undecided one parks the callback in
 * continuations_, and the first callback parked starts the timer and opens the prompt. A decisive
 * status change or the timer, whichever comes first, then empties the list through resolveWaiters.
 */
#include "WeatherFeature/LocationPermissionService.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

namespace kestrovane {
namespace {

bool isAuthorized(LocationAuthorizationStatus status) {
    return status == LocationAuthorizationStatus::authorizedAlways ||
           status == LocationAuthorizationStatus::authorizedWhenInUse;
}

} // namespace

LocationPermissionService::LocationPermissionService(MainExecutor& main, std::unique_ptr<LocationManager> manager)
    : main_(main), manager_(std::move(manager)) {
    manager_->setAuthorizationChangeHandler([&main = main_, authorizationDidChange = weakFactory_.bind(
                                                                &LocationPermissionService::authorizationDidChange)] {
        // The change is read again on a later turn, as the manager reports it from its own callbacks.
        main.post(authorizationDidChange);
    });
}

void LocationPermissionService::requestAuthorizationAndWarmLocation(OnceCallable<void(bool)> completion) {
    const auto status = manager_->authorizationStatus();
    if (isAuthorized(status)) {
        manager_->requestLocation();
        completion(true);
        return;
    }
    if (status != LocationAuthorizationStatus::notDetermined) {
        completion(false);
        return;
    }
    continuations_.push_back(std::move(completion));
    if (continuations_.size() > 1) {
        return; // the prompt is already open
    }
    // Set for the first waiter only, so later callers share its deadline: one that joins after 10
    // seconds waits at most 8 more.
    timeout_.reset(main_.postAfter(
        answerWaitLimit, weakFactory_.bind([](LocationPermissionService& self) { self.resolveWaiters(false); })));
    manager_->requestWhenInUseAuthorization();
}

// A status that is still undetermined matches neither branch, so the waiters stay parked until a
// later change or the timer.
void LocationPermissionService::authorizationDidChange() {
    const auto status = manager_->authorizationStatus();
    if (isAuthorized(status)) {
        manager_->requestLocation();
        resolveWaiters(true);
    } else if (status == LocationAuthorizationStatus::restricted || status == LocationAuthorizationStatus::denied) {
        resolveWaiters(false);
    }
}

void LocationPermissionService::resolveWaiters(bool isAuthorized) {
    if (continuations_.empty()) {
        return;
    }
    // The list is emptied and the timer cancelled before any callback runs. A callback that asks
    // again then starts a fresh prompt with its own timer, instead of growing the vector this loop
    // walks.
    auto waiters = std::exchange(continuations_, {});
    timeout_.cancel();
    for (auto& waiter : waiters) {
        waiter(isAuthorized);
    }
}

} // namespace kestrovane
