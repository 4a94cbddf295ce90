#pragma once

#include "KestrovaneCommandKit/EnumNames.hpp"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string_view>

namespace kestrovane {

// Colour of a symbol, tile, accessory or tag. The names are stored data: static
// list items of imported extensions keep tints as these strings.
enum class CommandIconTint {
    primary,
    secondary,
    green,
    blue,
    indigo,
    magenta,
    purple,
    yellow,
    red,
    orange,
    gray,
};

template <> struct EnumCases<CommandIconTint> {
    static constexpr std::array all = {
        CommandIconTint::primary, CommandIconTint::secondary, CommandIconTint::green,  CommandIconTint::blue,
        CommandIconTint::indigo,  CommandIconTint::magenta,   CommandIconTint::purple, CommandIconTint::yellow,
        CommandIconTint::red,     CommandIconTint::orange,    CommandIconTint::gray,
    };
};

[[nodiscard]] std::string_view name(CommandIconTint tint);

// Coded as its name; decoding any other value throws nlohmann::json::exception.
void to_json(nlohmann::json& json, CommandIconTint tint);
void from_json(const nlohmann::json& json, CommandIconTint& tint);

// How an icon is drawn.
enum class CommandIconRendering {
    automatic,          // the icon view's default for the sources present
    standaloneSymbol,   // the symbol alone, without the tile
    standaloneTemplate, // a monochrome template image coloured by the tint, without the tile
    progress,           // a small progress indicator in place of the icon
};

template <> struct EnumCases<CommandIconRendering> {
    static constexpr std::array all = {CommandIconRendering::automatic, CommandIconRendering::standaloneSymbol,
                                       CommandIconRendering::standaloneTemplate, CommandIconRendering::progress};
};

[[nodiscard]] std::string_view name(CommandIconRendering rendering);

// The clipping shape of a loaded image.
enum class CommandIconMask {
    automatic,
    circle,
    roundedRectangle,
};

template <> struct EnumCases<CommandIconMask> {
    static constexpr std::array all = {CommandIconMask::automatic, CommandIconMask::circle,
                                       CommandIconMask::roundedRectangle};
};

[[nodiscard]] std::string_view name(CommandIconMask mask);

} // namespace kestrovane
