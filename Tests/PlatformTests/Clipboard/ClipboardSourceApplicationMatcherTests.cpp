#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(ClipboardSourceApplicationMatcherTests, MatchesByStartupClassThenDesktopIDThenProgram) {
    const ClipboardSourceApplication terminal{"org.gnome.Terminal.desktop", "Terminal",
                                              "/a/org.gnome.Terminal.desktop"};
    const ClipboardSourceApplication browser{"firefox-esr.desktop", "Firefox", "/a/firefox-esr.desktop"};
    const ClipboardSourceApplication vault{"org.keepassxc.KeePassXC.desktop", "KeePassXC", "/a/k.desktop"};
    const ClipboardSourceApplicationMatcher matcher({
        {terminal, std::nullopt, "/usr/bin/gnome-terminal"},
        {browser, "Firefox-esr", "/usr/lib/firefox-esr/firefox-esr"},
        {vault, std::nullopt, "/usr/bin/keepassxc"},
    });
    struct Case {
        const char* name;
        std::vector<std::string> classes;
        std::optional<std::string> executable;
        std::optional<ClipboardSourceApplication> expected;
    };
    const std::vector<Case> cases{
        {"startup class in other case", {"Navigator", "firefox-ESR"}, std::nullopt, browser},
        {"class is the desktop-file id", {"gnome-terminal-server", "org.gnome.Terminal"}, std::nullopt, terminal},
        {"program against the executable", {"keepassxc", "KeePassXC-2"}, "/usr/bin/keepassxc", vault},
        {"unknown window", {"xterm", "XTerm"}, "/usr/bin/xterm", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matcher.match(c.classes, c.executable), c.expected) << c.name;
    }
}
