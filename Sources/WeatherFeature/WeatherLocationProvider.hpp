#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "WeatherFeature/LocationFixManager.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

class MainExecutor;

// Why no current location came.
struct LocationFailure {
    enum class Kind {
        unknown,   // no fix in time, or no location service
        denied,    // the user refused location access
        failed,    // the location service reported an error of its own
        cancelled, // the caller stopped waiting
    };

    Kind kind = Kind::unknown;
    std::string description{};

    bool operator==(const LocationFailure&) const = default;
};

using LocationResult = std::variant<LocationFix, LocationFailure>;

// The current position for weather lookups: callers that ask while a request runs
// share its answer, a fix younger than ten minutes is returned at once, and a
// request without an answer fails after six seconds. Main thread only.
class WeatherLocationProvider {
public:
    using Completion = OnceCallable<void(LocationResult)>;

    static constexpr std::chrono::seconds timeoutInterval{6};
    static constexpr std::chrono::seconds maximumLocationAge{600};

    WeatherLocationProvider(MainExecutor& main, const Clock& clock, std::unique_ptr<LocationFixManager> manager);
    WeatherLocationProvider(const WeatherLocationProvider&) = delete;
    WeatherLocationProvider& operator=(const WeatherLocationProvider&) = delete;

    // Calls `completion` exactly once on the main thread; cancelling `token` ends
    // only this caller's wait, with a cancelled failure.
    void currentLocation(const CancellationToken& token, Completion completion);

    [[nodiscard]] std::size_t waiterCount() const { return waiters_.size(); }

private:
    void startRequestCycle();
    void authorizationDidChange();
    // Asks for the location, or resolves the waiters, as the authorization allows; an
    // undetermined one is asked for when a request starts and waited out after a change.
    enum class UndeterminedAuthorization { ask, wait };
    void followAuthorization(UndeterminedAuthorization undetermined);
    void locationsDidUpdate(const std::vector<LocationFix>& fixes);
    void resolveAll(const LocationResult& result);
    void cancelRequest(std::uint64_t waiterID);

    MainExecutor& main_;
    const Clock& clock_;
    std::unique_ptr<LocationFixManager> manager_;
    std::map<std::uint64_t, Completion> waiters_;
    std::uint64_t nextWaiterID_ = 0;
    ScopedCancellation timeout_;
    std::optional<LocationFix> lastFix_;
    WeakReferenceFactory<WeatherLocationProvider> weakFactory_{*this};
};

} // namespace kestrovane
