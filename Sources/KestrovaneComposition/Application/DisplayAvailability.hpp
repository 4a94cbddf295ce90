#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Whether the launcher's application object will find a display. Qt's platform
// plugin aborts the process when it finds none, so the launch asks first and
// ends with a sentence instead.
struct DisplayAvailability {
    struct Environment {
        std::optional<std::string> display{};        // $DISPLAY
        std::optional<std::string> waylandDisplay{}; // $WAYLAND_DISPLAY
        std::optional<std::string> waylandSocket{};  // $WAYLAND_SOCKET, a connection the compositor hands over
        std::optional<std::string> platform{};       // $QT_QPA_PLATFORM

        [[nodiscard]] static Environment live();
    };

    // False only when the platform Qt will load needs a display (X11 or Wayland, the
    // default included) and none is named: no DISPLAY, WAYLAND_DISPLAY or
    // WAYLAND_SOCKET, and no "-display" argument. A platform chosen with "-platform"
    // (which wins, as in Qt) or QT_QPA_PLATFORM that draws without one, such as
    // "offscreen", makes it true. `arguments` start with the program path.
    [[nodiscard]] static bool isReachable(const std::vector<std::string>& arguments, const Environment& environment);

    // "xcb" on a Wayland session that runs XWayland, unless the user chose a platform
    // ("-platform" or QT_QPA_PLATFORM): the panel needs a frameless, kept-above window
    // placed where it computes and focused when shown, which only X11 grants a client.
    [[nodiscard]] static std::optional<std::string> sessionPlatform(const std::vector<std::string>& arguments,
                                                                    const Environment& environment);

    // What the launch prints on standard error before it exits with status 1.
    static constexpr std::string_view missingMessage =
        "Kestrovane needs a graphical desktop session, and neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
        "Start it from your desktop session, or set DISPLAY to the X display it should use.\n";
};

} // namespace kestrovane
