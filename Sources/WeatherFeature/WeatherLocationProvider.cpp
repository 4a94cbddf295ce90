/*
 * Serves concurrent callers one position from a single location request. A recent fix is answered
 * from lastFix_; otherwise callers wait in waiters_, and the first of them starts a cycle of a
 * timer followed by a prompt or a fix request, as the authorization allows. Fixes, service errors,
 * refusals and the timer all end in resolveAll, which answers everyone waiting, while a cancelled
 * token takes out its own caller alone.
 */
#include "WeatherFeature/WeatherLocationProvider.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

namespace kestrovane {
namespace {

const LocationFailure locationUnknown{LocationFailure::Kind::unknown, "No location could be determined."};
const LocationFailure locationDenied{LocationFailure::Kind::denied, "Location access was denied."};

} // namespace

WeatherLocationProvider::WeatherLocationProvider(MainExecutor& main, const Clock& clock,
                                                 std::unique_ptr<LocationFixManager> manager)
    : main_(main), clock_(clock), manager_(std::move(manager)) {
    // These handlers run directly, without a post to the main executor, and change waiters_
    // without a lock, so the manager has to call them on the main thread.
    manager_->setAuthorizationChangeHandler(weakFactory_.bind(&WeatherLocationProvider::authorizationDidChange));
    manager_->setLocationHandlers(weakFactory_.bind(&WeatherLocationProvider::locationsDidUpdate),
                                  weakFactory_.bind([](WeatherLocationProvider& provider, const std::string& error) {
                                      provider.resolveAll(LocationFailure{LocationFailure::Kind::failed, error});
                                  }));
}

void WeatherLocationProvider::currentLocation(const CancellationToken& token, Completion completion) {
    assertMainThread();
    if (lastFix_) {
        const auto age = clock_.wallNow() - lastFix_->timestamp;
        // The age is negative when the fix is stamped ahead of the clock, for example after the
        // clock was set back. Both bounds are exclusive: a fix 599 seconds old is reused, one 600
        // seconds old or 600 seconds ahead is not.
        if (age < maximumLocationAge && age > -maximumLocationAge) {
            completion(*lastFix_);
            return;
        }
    }
    // Read before the new waiter is added, as the map is never empty afterwards.
    const bool wasWaiting = !waiters_.empty();
    const auto waiterID = nextWaiterID_++;
    waiters_.emplace(waiterID, std::move(completion));
    // The cancel carries the waiter's number, not an iterator, so one that arrives after the
    // answer simply finds no entry.
    token.onCancel([&main = main_, cancel = weakFactory_.bind(&WeatherLocationProvider::cancelRequest, waiterID)] {
        main.post(cancel);
    });
    if (!wasWaiting) {
        startRequestCycle();
    }
}

void WeatherLocationProvider::startRequestCycle() {
    // The timer is set first because followAuthorization can resolve the waiters at once, for
    // example when access is denied. resolveAll then cancels this timer; one set afterwards would
    // keep running and could cut a later request short.
    timeout_.reset(main_.postAfter(timeoutInterval, weakFactory_.bind([](WeatherLocationProvider& provider) {
        provider.resolveAll(locationUnknown);
    })));
    followAuthorization(UndeterminedAuthorization::ask);
}

void WeatherLocationProvider::authorizationDidChange() {
    followAuthorization(UndeterminedAuthorization::wait);
}

void WeatherLocationProvider::followAuthorization(UndeterminedAuthorization undetermined) {
    switch (manager_->authorizationStatus()) {
    case LocationAuthorizationStatus::denied:
        resolveAll(locationDenied);
        break;
    case LocationAuthorizationStatus::authorizedAlways:
    case LocationAuthorizationStatus::authorizedWhenInUse:
        manager_->requestLocation();
        break;
    case LocationAuthorizationStatus::notDetermined:
        if (undetermined == UndeterminedAuthorization::ask) {
            manager_->requestWhenInUseAuthorization();
        }
        break;
    case LocationAuthorizationStatus::restricted:
        // What a desktop without a location service reports.
        resolveAll(locationUnknown);
        break;
    }
}

void WeatherLocationProvider::locationsDidUpdate(const std::vector<LocationFix>& fixes) {
    if (fixes.empty()) {
        resolveAll(locationUnknown);
        return;
    }
    // The last fix of the list is the answer, and it is kept even when no caller is waiting any
    // more.
    lastFix_ = fixes.back();
    resolveAll(*lastFix_);
}

void WeatherLocationProvider::resolveAll(const LocationResult& result) {
    // Every waiter is taken out before any is resumed, so each runs exactly once.
    auto waiters = std::move(waiters_);
    // A moved-from map is valid but its content is unspecified; clear() makes sure it is empty
    // before a completion can add to it.
    waiters_.clear();
    // Cancelled before the completions run, so a completion that asks again keeps the timer of its
    // new cycle.
    timeout_.cancel();
    for (auto& [id, completion] : waiters) {
        completion(result);
    }
}

void WeatherLocationProvider::cancelRequest(std::uint64_t waiterID) {
    const auto waiter = waiters_.find(waiterID);
    if (waiter == waiters_.end()) {
        return;
    }
    // Moved out and erased before the call, as the completion may ask again and change the map.
    auto completion = std::move(waiter->second);
    waiters_.erase(waiter);
    completion(LocationFailure{LocationFailure::Kind::cancelled, "The location request was cancelled."});
    // Checked after the completion has run: if it asked again, the map is not empty and the new
    // request keeps its timer.
    if (waiters_.empty()) {
        timeout_.cancel();
        manager_->stopUpdatingLocation();
    }
}

} // namespace kestrovane
