/*
 * Checks the choice of the program that reads the clipboard, and the environment that program is
 * given. choose takes the session type and two lookups, one for installed programs and one for
 * variables, so the tests stand in for the machine with lambdas and start no process. The first
 * test varies the session and the installed programs; the second varies the variables.
 */
#include "StoreFeature/JavaScript/GenericJSClipboardReader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kestrovane {
namespace {

TEST(GenericJSClipboardReader, ReadsWithWlPasteOnWaylandWhenInstalledAndWithXclipOtherwise) {
    const std::vector<std::string> xclipArguments{"-o", "-selection", "clipboard"};
    const struct {
        const char* name;
        bool wayland;
        std::set<std::string> installed;
        GenericJSClipboardReader reader;
    } cases[] = {
        {"X11", false, {"xclip", "wl-paste"}, {"/usr/bin/xclip", xclipArguments}},
        {"Wayland", true, {"xclip", "wl-paste"}, {"/usr/bin/wl-paste", {"--no-newline"}}},
        {"Wayland without wl-paste", true, {"xclip"}, {"/usr/bin/xclip", xclipArguments}},
        {"nothing installed", true, {}, {"xclip", xclipArguments}},
    };
    // With no variables to find, the chosen reader's environment stays empty, which matches the
    // expected readers that leave it out.
    const auto noVariables = [](const std::string&) { return std::optional<std::string>(); };
    // wl-paste needs both a Wayland session and an installed copy; otherwise the choice is xclip.
    // When neither is installed the bare name "xclip" is kept in place of a path, so there is
    // still a reader to compare.
    for (const auto& row : cases) {
        const auto find = [&row](const std::string& name) {
            return row.installed.contains(name) ? std::optional("/usr/bin/" + name) : std::nullopt;
        };
        EXPECT_EQ(GenericJSClipboardReader::choose(row.wayland, find, noVariables), row.reader) << row.name;
    }
}

TEST(GenericJSClipboardReader, TakesTheDisplayVariablesTheLauncherHasAndNoOthers) {
    using Variables = std::map<std::string, std::string>;
    const struct {
        const char* name;
        Variables launcher;
        Variables reader;
    } cases[] = {
        {"X11 with its cookie named",
         {{"DISPLAY", ":1"}, {"XAUTHORITY", "/run/user/1000/xauth"}, {"HOME", "/home/ada"}, {"PATH", "/usr/bin"}},
         {{"DISPLAY", ":1"}, {"XAUTHORITY", "/run/user/1000/xauth"}}},
        {"X11 with the cookie in the home folder",
         {{"DISPLAY", ":0"}, {"HOME", "/home/ada"}},
         {{"DISPLAY", ":0"}, {"XAUTHORITY", "/home/ada/.Xauthority"}}},
        {"Wayland with XWayland",
         {{"WAYLAND_DISPLAY", "wayland-0"},
          {"XDG_RUNTIME_DIR", "/run/user/1000"},
          {"DISPLAY", ":0"},
          {"XAUTHORITY", "/run/user/1000/.mutter-Xwaylandauth.1"},
          {"QT_QPA_PLATFORM", "wayland"}},
         {{"WAYLAND_DISPLAY", "wayland-0"},
          {"XDG_RUNTIME_DIR", "/run/user/1000"},
          {"DISPLAY", ":0"},
          {"XAUTHORITY", "/run/user/1000/.mutter-Xwaylandauth.1"}}},
        {"no display", {{"HOME", "/home/ada"}}, {}},
    };
    // Each program counts as installed here, so that the rows differ in their variables alone.
    const auto find = [](const std::string& name) { return std::optional("/usr/bin/" + name); };
    for (const auto& row : cases) {
        const auto variable = [&row](const std::string& name) {
            const auto found = row.launcher.find(name);
            return found != row.launcher.end() ? std::optional(found->second) : std::nullopt;
        };
        // The session flag is false even for the Wayland row, yet its Wayland variables are still
        // expected. A missing XAUTHORITY is filled in from HOME, as "/home/ada" gives
        // "/home/ada/.Xauthority", but only beside a DISPLAY: the last row has HOME alone and gets
        // nothing. HOME itself is not passed on.
        EXPECT_EQ(GenericJSClipboardReader::choose(false, find, variable).environment, row.reader) << row.name;
    }
}

} // namespace
} // namespace kestrovane
