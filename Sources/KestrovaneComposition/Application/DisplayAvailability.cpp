#include "KestrovaneComposition/Application/DisplayAvailability.hpp"

#include "KestrovaneShared/Processes/EnvironmentValue.hpp"

namespace kestrovane {
namespace {

bool isSet(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// The value after the last "-name" or "--name" argument, read as Qt reads its own
// options: the value is the next argument, never after "=".
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::string_view name) {
    std::optional<std::string> value;
    for (std::size_t index = 1; index + 1 < arguments.size(); ++index) {
        std::string_view argument = arguments[index];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument.starts_with('-') && argument.substr(1) == name) {
            value = arguments[++index];
        }
    }
    return value;
}

// Qt's X11 and Wayland plugins connect to a display; the others (offscreen,
// minimal, vnc, linuxfb, eglfs, ...) draw without one. A name may carry the
// plugin's own options after ":".
bool needsDisplay(std::string_view platform) {
    const auto plugin = platform.substr(0, platform.find(':'));
    return plugin == "xcb" || plugin.starts_with("wayland");
}

// Qt tries the platforms of a ";"-separated list in turn, so one that draws
// without a display is enough.
bool everyPlatformNeedsDisplay(std::string_view platforms) {
    while (true) {
        const auto end = platforms.find(';');
        if (!needsDisplay(platforms.substr(0, end))) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        platforms.remove_prefix(end + 1);
    }
}

} // namespace

DisplayAvailability::Environment DisplayAvailability::Environment::live() {
    return {
        .display = environmentValue("DISPLAY"),
        .waylandDisplay = environmentValue("WAYLAND_DISPLAY"),
        .waylandSocket = environmentValue("WAYLAND_SOCKET"),
        .platform = environmentValue("QT_QPA_PLATFORM"),
    };
}

bool DisplayAvailability::isReachable(const std::vector<std::string>& arguments, const Environment& environment) {
    if (isSet(environment.display) || isSet(environment.waylandDisplay) || isSet(environment.waylandSocket) ||
        optionValue(arguments, "display")) {
        return true;
    }
    const auto platform = optionValue(arguments, "platform");
    if (platform) {
        return !everyPlatformNeedsDisplay(*platform);
    }
    return isSet(environment.platform) && !everyPlatformNeedsDisplay(*environment.platform);
}

std::optional<std::string> DisplayAvailability::sessionPlatform(const std::vector<std::string>& arguments,
                                                                const Environment& environment) {
    const bool isWaylandSession = isSet(environment.waylandDisplay) || isSet(environment.waylandSocket);
    if (!isWaylandSession || !isSet(environment.display) || isSet(environment.platform) ||
        optionValue(arguments, "platform")) {
        return std::nullopt;
    }
    return "xcb";
}

} // namespace kestrovane
