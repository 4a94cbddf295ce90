#pragma once

#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The shortcut files of desktops that keep them outside GSettings.
namespace KeybindingFiles {

// A shortcut file's text; empty when it is missing or cannot be read.
[[nodiscard]] std::string text(const std::filesystem::path& path);

// fcitx5's "config": a Ctrl+Space among its input-method trigger keys is the desktop's.
[[nodiscard]] std::optional<ShortcutReservation> fcitx5Holder(std::string_view config);

// KDE's "kglobalshortcutsrc": KRunner and the application launcher are the desktop's
// search; any other active Ctrl+Space but our own is some other shortcut of the desktop.
[[nodiscard]] std::optional<ShortcutReservation> kdeHolder(std::string_view config);

} // namespace KeybindingFiles
} // namespace kestrovane
