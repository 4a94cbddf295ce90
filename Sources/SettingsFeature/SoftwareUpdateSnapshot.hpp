#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// What the Software Updates section shows.
struct SoftwareUpdateSnapshot {
    // Updates do not work in this run; the text says why.
    struct Unavailable {
        std::string reason;
        bool operator==(const Unavailable&) const = default;
    };
    // Updates run; whether the user may start a check now.
    struct Available {
        bool canCheck = false;
        bool operator==(const Available&) const = default;
    };
    using Availability = std::variant<Unavailable, Available>;

    static constexpr const char* unavailableInThisBuild = "Updates are not available in this build.";

    Availability availability = Unavailable{unavailableInThisBuild};
    bool automaticallyChecks = false;
    bool automaticallyDownloads = false;
    std::optional<WallTime> lastCheck{};

    // Shown before anything is known, and whenever updates do not work for no more specific reason.
    [[nodiscard]] static SoftwareUpdateSnapshot fallback() { return {}; }

    [[nodiscard]] bool isAvailable() const { return std::holds_alternative<Available>(availability); }
    [[nodiscard]] bool canCheck() const {
        const auto* available = std::get_if<Available>(&availability);
        return available && available->canCheck;
    }

    bool operator==(const SoftwareUpdateSnapshot&) const = default;
};

// How the settings drive updates. `start` publishes at once and after every
// change until `stop`; the publish callback runs on the main thread.
struct SoftwareUpdateClient {
    using Publish = std::function<void(const SoftwareUpdateSnapshot&)>;

    std::function<void(Publish publish)> start;
    std::function<void()> stop;
    std::function<void()> check;
    std::function<void(bool)> setAutomaticChecks;
    std::function<void(bool)> setAutomaticDownloads;
};

} // namespace kestrovane
