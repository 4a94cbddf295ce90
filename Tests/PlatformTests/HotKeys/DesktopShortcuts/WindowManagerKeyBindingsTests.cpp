/*
 * Checks how an Openbox key binding is looked up and which configuration file is read for it. The
 * lookup takes XML text and an X11 key and answers with the binding's own spelling, so the first
 * test needs no files. The second test adds files to a temporary folder one by one, each taking
 * precedence over those before it.
 */
#include "Platform/HotKeys/DesktopShortcuts/WindowManagerKeyBindings.hpp"

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// C-space occurs three times here: inside the A-F2 chain, at the top level and on a mouse button.
// Only the top-level keybind may answer a lookup.
constexpr std::string_view configuration = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <chainQuitKey>C-g</chainQuitKey>
    <keybind key="W-e"><action name="Execute"><command>thunar</command></action></keybind>
    <keybind key="C-A-Left"><action name="GoToDesktop"><to>left</to></action></keybind>
    <keybind key="A-F2">
      <keybind key="C-space"><action name="Execute"><command>chained</command></action></keybind>
    </keybind>
    <keybind key="S-W-V"><action name="Execute"><command>clipboard</command></action></keybind>
    <keybind key="C-space"><action name="Execute"><command>rofi -show run</command></action></keybind>
  </keyboard>
  <mouse><mousebind button="C-space" action="Press"/></mouse>
</openbox_config>
)";

// Dereferences without a check, so pass only shortcuts that have an X11 key.
X11Key keyOf(KeyboardShortcutDescriptor shortcut) {
    return *LinuxKeyMapping::x11Key(shortcut);
}

} // namespace

TEST(WindowManagerKeyBindingsTests, FindsTheTopLevelOpenboxBindingOfAKey) {
    struct Case {
        X11Key key;
        std::optional<std::string> binding;
    };
    const std::vector<Case> cases = {
        {keyOf(KeyboardShortcutDescriptor::launcherShortcut), "C-space"},
        // The letter's case and the order of the modifiers do not matter.
        {keyOf(KeyboardShortcutDescriptor::clipboardHistoryShortcut), "S-W-V"},
        {keyOf(KeyboardShortcutDescriptor::confettiShortcut), std::nullopt},
        // Alt+F2 starts a chain: the key it holds is its own.
        {keyOf({120, KeyboardShortcutDescriptor::optionModifier}), "A-F2"},
        {keyOf({49, KeyboardShortcutDescriptor::optionModifier}), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowManagerKeyBindings::openboxBinding(configuration, c.key), c.binding)
            << c.key.keysym << "/" << c.key.modifiers;
    }
    // XML that breaks off yields no binding.
    EXPECT_EQ(WindowManagerKeyBindings::openboxBinding("<openbox_config><keyboard", keyOf({49, 0x100})), std::nullopt);
}

TEST(WindowManagerKeyBindingsTests, OpenboxReadsTheAnnouncedFileElseTheUsersElseTheSystems) {
    test::TemporaryDirectory root;
    const auto path = [&](const std::string& relative) { return (root.path() / relative).string(); };
    XdgEnvironment environment;
    environment.configHome = path("home");
    environment.configDirectories = {path("etc1"), path("etc2")};
    // Only the second system directory has the file, so the search has to go on past etc1.
    test::writeFile(path("etc2/openbox/rc.xml"), "<openbox_config/>");
    EXPECT_EQ(WindowManagerKeyBindings::openboxConfiguration(std::nullopt, environment), path("etc2/openbox/rc.xml"));
    test::writeFile(path("home/openbox/rc.xml"), "<openbox_config/>");
    // An announced path that does not exist is passed over, and the user's file wins over the one
    // in etc2.
    EXPECT_EQ(WindowManagerKeyBindings::openboxConfiguration(path("missing.xml"), environment),
              path("home/openbox/rc.xml"));
    test::writeFile(path("lxde-rc.xml"), "<openbox_config/>");
    // The user's and the system's files still exist, so only precedence can pick the announced
    // one.
    EXPECT_EQ(WindowManagerKeyBindings::openboxConfiguration(path("lxde-rc.xml"), environment), path("lxde-rc.xml"));
}
