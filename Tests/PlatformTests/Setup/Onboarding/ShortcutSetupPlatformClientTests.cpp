/*
 * Checks the table that turns a list of desktop names into the command opening its keyboard
 * settings. Names are tried in order and unknown ones skipped, so "ubuntu", "GNOME" gives the
 * GNOME command. An empty list or one with no known name gives nullopt, not a default command.
 */
#include "Platform/Setup/Onboarding/ShortcutSetupPlatformClient.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

using Command = std::optional<std::vector<std::string>>;

TEST(ShortcutSetupPlatformClientTests, TheFirstKnownDesktopNamesItsKeyboardSettings) {
    const std::vector<std::pair<std::vector<std::string>, Command>> cases = {
        {{"ubuntu", "GNOME"}, std::vector<std::string>{"gnome-control-center", "keyboard"}},
        {{"KDE"}, std::vector<std::string>{"systemsettings", "kcm_keys"}},
        {{"XFCE"}, std::vector<std::string>{"xfce4-keyboard-settings"}},
        {{"MATE"}, std::vector<std::string>{"mate-keybinding-properties"}},
        {{"openbox"}, std::nullopt},
        {{"X-Cinnamon"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [desktops, command] : cases) {
        EXPECT_EQ(ShortcutSetupPlatformClient::keyboardSettingsCommand(desktops), command);
    }
}

} // namespace
