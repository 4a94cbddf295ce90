#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace kestrovane {

class MainExecutor;

enum class LocationAuthorizationStatus { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

// The desktop's location service as the permission service drives it; live, GeoClue2.
class LocationManager {
public:
    virtual ~LocationManager() = default;
    [[nodiscard]] virtual LocationAuthorizationStatus authorizationStatus() const = 0;
    // Asks the user (through the desktop's location agent) whether the launcher may
    // use the location; the answer arrives through the change handler.
    virtual void requestWhenInUseAuthorization() = 0;
    // Asks for one location fix; its result is not needed, only the warm service.
    virtual void requestLocation() = 0;
    // Called whenever the authorisation status may have changed.
    virtual void setAuthorizationChangeHandler(std::function<void()> handler) = 0;
};

// Asks for the location permission once, waits at most 18 seconds for the user's
// answer, and warms the location service with one fix once it is granted. Main
// thread only.
class LocationPermissionService {
public:
    static constexpr std::chrono::seconds answerWaitLimit{18};

    LocationPermissionService(MainExecutor& main, std::unique_ptr<LocationManager> manager);
    LocationPermissionService(const LocationPermissionService&) = delete;
    LocationPermissionService& operator=(const LocationPermissionService&) = delete;

    [[nodiscard]] LocationAuthorizationStatus authorizationStatus() const { return manager_->authorizationStatus(); }

    // Answers whether location use is allowed: at once when the user has decided,
    // else when they decide or after the wait limit (false).
    void requestAuthorizationAndWarmLocation(OnceCallable<void(bool)> completion);

    [[nodiscard]] std::size_t waiterCount() const { return continuations_.size(); }

private:
    void authorizationDidChange();
    void resolveWaiters(bool isAuthorized);

    MainExecutor& main_;
    std::unique_ptr<LocationManager> manager_;
    std::vector<OnceCallable<void(bool)>> continuations_;
    ScopedCancellation timeout_;
    WeakReferenceFactory<LocationPermissionService> weakFactory_{*this};
};

} // namespace kestrovane
