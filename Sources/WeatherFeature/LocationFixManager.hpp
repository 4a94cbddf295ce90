#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "WeatherFeature/LocationPermissionService.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// One position reported by the desktop's location service.
struct LocationFix {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    WallTime timestamp{};

    bool operator==(const LocationFix&) const = default;
};

// A location manager that also delivers the fixes it is asked for.
class LocationFixManager : public LocationManager {
public:
    using LocationsHandler = std::function<void(const std::vector<LocationFix>& fixes)>;
    using FailureHandler = std::function<void(const std::string& description)>;

    // Stops a running request; a fix that arrives later is not delivered.
    virtual void stopUpdatingLocation() = 0;
    // Called with the fixes of a request, or with the service's own failure.
    virtual void setLocationHandlers(LocationsHandler locations, FailureHandler failure) = 0;
};

} // namespace kestrovane
