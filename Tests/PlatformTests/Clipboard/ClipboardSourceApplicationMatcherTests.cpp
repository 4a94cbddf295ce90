/*
 * Runs one matcher, built from a fixed table of desktop entries, against a table of windows and
 * checks which application is credited with each. An entry pairs an application with an optional
 * startup class and the program it runs; a window brings an optional GTK application id, its class
 * names and an optional executable path. The cases set these clues against each other, so the
 * order of the entries and the rank of the clues both decide the expected answers.
 */
#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

using Window = ClipboardSourceApplicationMatcher::Window;

const ClipboardSourceApplication terminal{"org.gnome.Terminal.desktop", "Terminal", "/a/org.gnome.Terminal.desktop"};
const ClipboardSourceApplication browser{"firefox-esr.desktop", "Firefox", "/a/firefox-esr.desktop"};
const ClipboardSourceApplication vault{"org.keepassxc.KeePassXC.desktop", "KeePassXC", "/a/k.desktop"};
// Mousepad installs a second entry for its settings dialog, which runs the same
// program and sorts first.
const ClipboardSourceApplication mousepadSettings{"org.xfce.mousepad-settings.desktop", "Text Editor Settings",
                                                  "/a/org.xfce.mousepad-settings.desktop"};
const ClipboardSourceApplication mousepad{"org.xfce.mousepad.desktop", "Mousepad", "/a/org.xfce.mousepad.desktop"};
const ClipboardSourceApplication xterm{"debian-xterm.desktop", "XTerm", "/a/debian-xterm.desktop"};
const ClipboardSourceApplication uxterm{"debian-uxterm.desktop", "UXTerm", "/a/debian-uxterm.desktop"};
// Flatpak's entries all run flatpak itself.
const ClipboardSourceApplication flatpakEditor{"org.gnome.TextEditor.desktop", "Text Editor", "/f/te.desktop"};
const ClipboardSourceApplication flatpakMaps{"org.gnome.Maps.desktop", "Maps", "/f/maps.desktop"};

// The application comes in by value, so the shared constants keep the state they were declared
// with and only the expected copy gets the list.
ClipboardSourceApplication withOthers(ClipboardSourceApplication application,
                                      std::vector<ClipboardSourceApplication> others) {
    application.otherEntriesOfProgram = std::move(others);
    return application;
}

} // namespace

TEST(ClipboardSourceApplicationMatcherTests, CreditsTheWindowsOwnApplicationWithTheOtherEntriesOfItsProgram) {
    // Order matters here: the settings entry stands before Mousepad itself, and a match by program
    // alone takes the first. The two Flatpak rows share a program that no window below reports.
    const ClipboardSourceApplicationMatcher matcher({
        {terminal, std::nullopt, "/usr/bin/gnome-terminal"},
        {browser, "Firefox-esr", "/usr/lib/firefox-esr/firefox-esr"},
        {vault, std::nullopt, "/usr/bin/keepassxc"},
        {mousepadSettings, std::nullopt, "/usr/bin/mousepad"},
        {mousepad, std::nullopt, "/usr/bin/mousepad"},
        {uxterm, std::nullopt, "/usr/bin/uxterm"},
        {xterm, std::nullopt, "/usr/bin/xterm"},
        {flatpakEditor, std::nullopt, "/usr/bin/flatpak"},
        {flatpakMaps, std::nullopt, "/usr/bin/flatpak"},
    });
    struct Case {
        const char* name;
        Window window;
        std::optional<ClipboardSourceApplication> expected;
    };
    // For Mousepad the id "org.xfce.mousepad" picks the second entry although the program alone
    // would give the first. Without an executable the same id still matches, but the expected
    // value then carries no other entries. "firefox-ESR" equals the startup class "Firefox-esr"
    // only when case is ignored.
    const std::vector<Case> cases{
        {"startup class in other case", {std::nullopt, {"Navigator", "firefox-ESR"}, std::nullopt}, browser},
        {"class is the desktop-file id",
         {std::nullopt, {"gnome-terminal-server", "org.gnome.Terminal"}, std::nullopt},
         terminal},
        {"program against the executable", {std::nullopt, {"keepassxc", "KeePassXC-2"}, "/usr/bin/keepassxc"}, vault},
        {"GTK application id before the program",
         {"org.xfce.mousepad", {"mousepad", "Mousepad"}, "/usr/bin/mousepad"},
         withOthers(mousepad, {mousepadSettings})},
        {"program alone: the first entry, with the program's others",
         {std::nullopt, {"mousepad", "Mousepad"}, "/usr/bin/mousepad"},
         withOthers(mousepadSettings, {mousepad})},
        {"a program of its own", {std::nullopt, {"xterm", "XTerm"}, "/usr/bin/xterm"}, xterm},
        {"entries that run a launcher are not the window's program",
         {"org.gnome.TextEditor", {"gnome-text-editor"}, "/app/bin/gnome-text-editor"},
         flatpakEditor},
        {"GTK application id without an executable", {"org.xfce.mousepad", {}, std::nullopt}, mousepad},
        {"unknown window", {"org.example.Unknown", {"unknown", "Unknown"}, "/usr/bin/unknown"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matcher.match(c.window), c.expected) << c.name;
    }
}
