#pragma once

#include <string_view>

namespace kestrovane {

// Whether a desktop's written shortcut is Ctrl+Space and nothing more: the GTK form
// ("<Control>space", "<Ctrl>", "<Primary>") and the KDE and fcitx5 form ("Ctrl+Space",
// "Control+space"). Modifier and key names are compared without case; any other
// modifier (Shift, Alt, Super) makes it another shortcut.
[[nodiscard]] bool bindsCtrlSpace(std::string_view binding);

} // namespace kestrovane
