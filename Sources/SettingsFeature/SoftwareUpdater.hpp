#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// What the update service needs of an updater: four observable settings and
// states. Property changes are reported on the main thread.
class SoftwareUpdater {
public:
    enum class Property { canCheckForUpdates, automaticallyChecks, automaticallyDownloads, lastUpdateCheckDate };

    virtual ~SoftwareUpdater() = default;

    [[nodiscard]] virtual bool canCheckForUpdates() const = 0;
    [[nodiscard]] virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool isEnabled) = 0;
    [[nodiscard]] virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool isEnabled) = 0;
    // None until the first check.
    [[nodiscard]] virtual std::optional<WallTime> lastUpdateCheckDate() const = 0;

    // `handler` runs after each change of `property` until the connection goes.
    [[nodiscard]] virtual SignalConnection observe(Property property, std::function<void()> handler) = 0;
};

// Owns the updater and runs the checks the user asks for. Made without starting
// its updater.
class SoftwareUpdaterController {
public:
    virtual ~SoftwareUpdaterController() = default;

    // None when it started, else why not, in words for the user.
    [[nodiscard]] virtual std::optional<std::string> startUpdater() = 0;
    // May be null.
    [[nodiscard]] virtual SoftwareUpdater* updater() = 0;
    virtual void checkForUpdates() = 0;
};

} // namespace kestrovane
