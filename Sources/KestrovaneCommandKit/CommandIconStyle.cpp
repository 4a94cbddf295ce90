/*
 * Gives the icon enums their text names and codes tints as JSON through them. Encoding writes
 * name(tint), and decoding looks the text up with fromName, so a renamed tint would no longer
 * match data stored under the old name.
 */
#include "KestrovaneCommandKit/CommandIconStyle.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace kestrovane {

std::string_view name(CommandIconTint tint) {
    switch (tint) {
    case CommandIconTint::primary:
        return "primary";
    case CommandIconTint::secondary:
        return "secondary";
    case CommandIconTint::green:
        return "green";
    case CommandIconTint::blue:
        return "blue";
    case CommandIconTint::indigo:
        return "indigo";
    case CommandIconTint::magenta:
        return "magenta";
    case CommandIconTint::purple:
        return "purple";
    case CommandIconTint::yellow:
        return "yellow";
    case CommandIconTint::red:
        return "red";
    case CommandIconTint::orange:
        return "orange";
    case CommandIconTint::gray:
        return "gray";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; listed cases
    // have all returned by now.
    return {};
}

void to_json(nlohmann::json& json, CommandIconTint tint) {
    json = std::string(name(tint));
}

void from_json(const nlohmann::json& json, CommandIconTint& tint) {
    // A JSON value that is not a string, such as 5, already throws here, before the lookup.
    const auto text = json.get<std::string>();
    const auto decoded = fromName<CommandIconTint>(text);
    if (!decoded) {
        throw nlohmann::json::other_error::create(501, "\"" + text + "\" is not an icon tint", &json);
    }
    // Assigned only after the lookup succeeds, so a failed decode leaves the caller's tint as it
    // was.
    tint = *decoded;
}

std::string_view name(CommandIconRendering rendering) {
    switch (rendering) {
    case CommandIconRendering::automatic:
        return "automatic";
    case CommandIconRendering::standaloneSymbol:
        return "standaloneSymbol";
    case CommandIconRendering::standaloneTemplate:
        return "standaloneTemplate";
    case CommandIconRendering::progress:
        return "progress";
    }
    return {};
}

std::string_view name(CommandIconMask mask) {
    switch (mask) {
    case CommandIconMask::automatic:
        return "automatic";
    case CommandIconMask::circle:
        return "circle";
    case CommandIconMask::roundedRectangle:
        return "roundedRectangle";
    }
    return {};
}

} // namespace kestrovane
