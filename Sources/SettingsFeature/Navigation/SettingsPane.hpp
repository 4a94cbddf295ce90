#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kestrovane {

// The built-in pages of the settings window, in the order the sidebar lists them.
enum class SettingsPane { general, clipboard, hotCorners, calculator, calendar, fileSearch, media, confetti };

// An sRGB colour, opaque.
struct SettingsPaneColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const SettingsPaneColor&) const = default;
};

// How a pane shows in the sidebar and in its page header.
struct SettingsPaneStyle {
    std::string_view title;
    std::string_view systemImage;
    SettingsPaneColor accentColor;
    // Light, middle and dark, from the top-leading to the bottom-trailing corner.
    std::array<SettingsPaneColor, 3> tileGradientColors;
};

inline constexpr std::array<SettingsPane, 8> allSettingsPanes = {
    SettingsPane::general,  SettingsPane::clipboard,  SettingsPane::hotCorners, SettingsPane::calculator,
    SettingsPane::calendar, SettingsPane::fileSearch, SettingsPane::media,      SettingsPane::confetti,
};

// The pane's identifier ("hotCorners"), and back; an unknown identifier names no pane.
[[nodiscard]] std::string_view name(SettingsPane pane);
[[nodiscard]] std::optional<SettingsPane> settingsPane(std::string_view name);

[[nodiscard]] const SettingsPaneStyle& style(SettingsPane pane);

} // namespace kestrovane
