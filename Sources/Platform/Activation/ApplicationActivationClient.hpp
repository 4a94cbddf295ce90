#pragma once

#include <functional>
#include <string>

class QWindow;

namespace kestrovane {

class MainExecutor;

// Regular: the application's windows are ordinary taskbar windows. Accessory: it
// lives in the tray and its panels stay off the taskbar.
enum class ApplicationActivationPolicy { regular, accessory, prohibited };

struct ApplicationActivationClient {
    std::function<ApplicationActivationPolicy()> currentPolicy;
    std::function<void(ApplicationActivationPolicy)> setPolicy;
    std::function<void()> activate;

    // The policy is the application's own record: every normal window has its own
    // taskbar entry on Linux and the tray panels never have one, so switching only
    // records which kind of window is open. Activation happens per window.
    [[nodiscard]] static ApplicationActivationClient live();
};

struct ApplicationWindowPresentationClient {
    std::function<bool(const QWindow& window)> isKeyWindow;
    // Runs the step on a later turn of the main loop.
    std::function<void(std::function<void()> step)> schedule;
    std::function<void(QWindow& window)> makeKeyAndOrderFront;
    // Tells the desktop that the start which handed over `token` (its activation or
    // startup id) has shown `window`, which may take the focus for it.
    std::function<void(QWindow& window, const std::string& token)> completeStartup = [](QWindow&, const std::string&) {
    };

    [[nodiscard]] static ApplicationWindowPresentationClient live(MainExecutor& main);
};

} // namespace kestrovane
