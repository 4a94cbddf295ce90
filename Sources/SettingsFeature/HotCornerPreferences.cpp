#include "SettingsFeature/HotCornerPreferences.hpp"

#include <array>
#include <utility>

namespace kestrovane {
namespace {

constexpr std::array<std::pair<HotCornerPosition, std::string_view>, 5> positionNames = {{
    {HotCornerPosition::none, "none"},
    {HotCornerPosition::topLeft, "topLeft"},
    {HotCornerPosition::topRight, "topRight"},
    {HotCornerPosition::bottomLeft, "bottomLeft"},
    {HotCornerPosition::bottomRight, "bottomRight"},
}};

} // namespace

std::string_view name(HotCornerPosition position) {
    for (const auto& [value, text] : positionNames) {
        if (value == position) {
            return text;
        }
    }
    return "none";
}

HotCornerPosition hotCornerPosition(std::string_view raw) {
    for (const auto& [value, text] : positionNames) {
        if (text == raw) {
            return value;
        }
    }
    return HotCornerPosition::none;
}

bool HotCornerPreferences::isActive() const {
    if (!isHelperEnabled || selectedCorner == HotCornerPosition::none) {
        return false;
    }
    if (activationTarget.kind == HotCornerActivationTarget::Kind::command) {
        return activationTarget.commandID && !activationTarget.commandID->empty();
    }
    return true;
}

} // namespace kestrovane
