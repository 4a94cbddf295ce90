#pragma once

#include "SettingsFeature/HotCornerPreferences.hpp"

#include <cstdint>
#include <functional>

namespace kestrovane {

// One global hot key. Statuses are 0 on success; any other value means the key
// could not be taken (held by another program, or no X11 session).
struct HotKeyRegistrationClient {
    std::function<std::int32_t(std::function<void()> handler)> registerCommandSpace;
    std::function<std::int32_t(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id,
                               std::function<void()> handler)>
        registerHotKey;
    std::function<void()> unregister;
};

struct HotCornerMonitoringClient {
    std::function<void(bool isEnabled, HotCornerPosition corner, std::function<void()> onTrigger)> configure;
    std::function<void()> stop;
};

// Changes of any user-defaults key, delivered later on the main thread.
struct DefaultsObservationClient {
    using Token = std::uint64_t;
    std::function<Token(std::function<void()> handler)> observeChanges;
    std::function<void(Token)> removeObserver;
};

struct HotCornerConfiguration {
    bool isEnabled = false;
    HotCornerPosition corner = HotCornerPosition::none;
    HotCornerActivationTarget target;

    [[nodiscard]] static HotCornerConfiguration from(const HotCornerPreferences& preferences) {
        return {preferences.isActive(), preferences.selectedCorner, preferences.activationTarget};
    }
    bool operator==(const HotCornerConfiguration&) const = default;
};

} // namespace kestrovane
