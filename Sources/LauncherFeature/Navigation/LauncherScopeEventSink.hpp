#pragma once

#include "LauncherFeature/Navigation/LauncherScopeEvent.hpp"

#include <functional>

namespace kestrovane {

// The one channel through which every scope reports. Until the launcher installs
// its handler, events are accepted and dropped. Main thread only.
class LauncherScopeEventSink {
public:
    using Handler = std::function<void(const LauncherScopeEvent&)>;

    Handler onEvent = [](const LauncherScopeEvent&) {};

    // Calls the handler installed now; a handler replaced while it runs serves only later events.
    void send(const LauncherScopeEvent& event) const {
        const auto handler = onEvent;
        handler(event);
    }
};

} // namespace kestrovane
