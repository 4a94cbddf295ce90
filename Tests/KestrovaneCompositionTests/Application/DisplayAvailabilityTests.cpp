/*
 * Two tables of command lines and environments fix the answers of two static functions: whether a
 * start can reach a display, and which platform to impose on a session. Both functions are given
 * the argument list, program name first, and an Environment struct, so the cases do not depend on
 * the variables of the machine running them. Members a row leaves out keep their defaults.
 */
#include "KestrovaneComposition/Application/DisplayAvailability.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(DisplayAvailabilityTests, ADisplayIsMissingOnlyWhenThePlatformNeedsOneAndNoneIsNamed) {
    using Environment = DisplayAvailability::Environment;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        Environment environment;
        bool reachable;
    };
    // The rows fix an order of precedence: the last -platform or --platform value, then the
    // variable. So "-platform xcb" with the variable at offscreen gives false. In a list, one
    // entry that needs no display is enough: "xcb;minimal" is reachable, "wayland-egl;xcb" is not.
    // An empty string counts as unset.
    const std::vector<Case> cases = {
        {"nothing set", {"kestrovane"}, {}, false},
        {"empty values", {"kestrovane"}, {.display = "", .waylandDisplay = "", .platform = ""}, false},
        {"an X display", {"kestrovane"}, {.display = ":0"}, true},
        {"a Wayland display", {"kestrovane"}, {.waylandDisplay = "wayland-0"}, true},
        {"a Wayland connection handed over", {"kestrovane"}, {.waylandSocket = "5"}, true},
        {"-display names one", {"kestrovane", "-display", ":1"}, {}, true},
        {"--display names one", {"kestrovane", "--display", ":1"}, {}, true},
        {"X11 chosen", {"kestrovane"}, {.platform = "xcb"}, false},
        {"Wayland or X11 chosen", {"kestrovane"}, {.platform = "wayland-egl;xcb"}, false},
        {"offscreen chosen", {"kestrovane"}, {.platform = "offscreen"}, true},
        {"a plugin with options", {"kestrovane"}, {.platform = "vnc:size=800x600"}, true},
        {"a list ending in one without a display", {"kestrovane"}, {.platform = "xcb;minimal"}, true},
        {"-platform chooses one", {"kestrovane", "-platform", "offscreen"}, {}, true},
        {"--platform chooses one", {"kestrovane", "--platform", "minimal"}, {}, true},
        {"-platform wins over the variable", {"kestrovane", "-platform", "xcb"}, {.platform = "offscreen"}, false},
        {"the last -platform wins", {"kestrovane", "-platform", "offscreen", "-platform", "xcb"}, {}, false},
        {"Qt takes no value after =", {"kestrovane", "-platform=offscreen"}, {}, false},
        {"-platform without a value", {"kestrovane", "kestrovane://launcher", "-platform"}, {}, false},
        {"a link is no option", {"kestrovane", "kestrovane://settings"}, {.platform = "offscreen"}, true},
    };
    for (const auto& testCase : cases) {
        // The row's name is streamed into the failure text, because the loop gives every row the
        // same source line.
        EXPECT_EQ(DisplayAvailability::isReachable(testCase.arguments, testCase.environment), testCase.reachable)
            << testCase.name;
    }
}

TEST(DisplayAvailabilityTests, AWaylandSessionWithXWaylandRunsOnX11UnlessTheUserChoseAPlatform) {
    using Environment = DisplayAvailability::Environment;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        Environment environment;
        std::optional<std::string> platform;
    };
    // "xcb" is expected only where an X display is set beside a Wayland display or socket and
    // neither the variable nor -platform names a platform. The {} in the last two rows is an empty
    // optional, the same as std::nullopt, not an empty string.
    const std::vector<Case> cases = {
        {"Wayland with XWayland", {"kestrovane"}, {.display = ":0", .waylandDisplay = "wayland-0"}, "xcb"},
        {"a Wayland connection handed over", {"kestrovane"}, {.display = ":0", .waylandSocket = "5"}, "xcb"},
        {"Wayland without XWayland", {"kestrovane"}, {.waylandDisplay = "wayland-0"}, std::nullopt},
        {"an X11 session", {"kestrovane"}, {.display = ":0"}, std::nullopt},
        {"the variable chose", {"kestrovane"}, {.display = ":0", .waylandDisplay = "w", .platform = "wayland"}, {}},
        {"-platform chose", {"kestrovane", "-platform", "wayland"}, {.display = ":0", .waylandDisplay = "w"}, {}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(DisplayAvailability::sessionPlatform(testCase.arguments, testCase.environment), testCase.platform)
            << testCase.name;
    }
}
