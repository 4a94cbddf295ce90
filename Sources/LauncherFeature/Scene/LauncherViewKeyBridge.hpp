#pragma once

#include "LauncherFeature/Interaction/LauncherKeyIntent.hpp"

#include <functional>

namespace kestrovane {

// Lets the launcher's views take a key intent before the launcher model does: the
// panel offers every intent here first. Main thread only.
class LauncherViewKeyBridge {
public:
    // Answers whether the view took the intent.
    using Handler = std::function<bool(const LauncherKeyIntent& intent)>;

    void installHandler(Handler handler) { handler_ = std::move(handler); }
    void removeHandler() { handler_ = nullptr; }

    // False while no handler is installed.
    [[nodiscard]] bool handle(const LauncherKeyIntent& intent) const { return handler_ && handler_(intent); }

private:
    Handler handler_;
};

} // namespace kestrovane
