#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What a result row draws at its trailing edge, in order.
struct LauncherAccessoryArea {
    enum class SymbolStyle {
        plain,
        copyGlyph, // the selected clipboard row's copy glyph
    };
    enum class TextStyle {
        badge,
        tinted,
        secondary,
    };

    // A busy command shows only the ring, whatever else its accessory holds.
    bool showsActivityRing = false;
    std::vector<LauncherCommandAccessoryItem> items{};
    std::optional<std::string> symbol{};
    SymbolStyle symbolStyle = SymbolStyle::plain;
    std::optional<std::string> text{};
    TextStyle textStyle = TextStyle::secondary;
    std::optional<CommandIconTint> tint{};
    std::optional<std::string> trailingSymbol{}; // drawn green

    [[nodiscard]] static LauncherAccessoryArea make(const LauncherCommand& command, bool isSelected);

    bool operator==(const LauncherAccessoryArea&) const = default;
};

} // namespace kestrovane
