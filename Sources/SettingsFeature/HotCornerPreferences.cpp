/*
 * Translates hot corner positions and target kinds to and from their stored names and display
 * titles, and decides whether a set of preferences can take effect. Positions go through one table
 * that serves both directions, while kinds have a name table and a switch for titles. The names
 * are what the preferences client writes and reads back, so they must stay stable; the titles are
 * for display.
 */
#include "SettingsFeature/HotCornerPreferences.hpp"

#include <array>
#include <utility>

namespace kestrovane {
namespace {

struct PositionTexts {
    HotCornerPosition position;
    std::string_view name;
    std::string_view title;
};

// One row per position. A position added to the enum without a row here would be named "none" and
// titled "Off", and its saved value would read back as no corner. Changing a name orphans values
// already stored under it.
constexpr std::array<PositionTexts, 5> positionTexts = {{
    {HotCornerPosition::none, "none", "Off"},
    {HotCornerPosition::topLeft, "topLeft", "Top Left"},
    {HotCornerPosition::topRight, "topRight", "Top Right"},
    {HotCornerPosition::bottomLeft, "bottomLeft", "Bottom Left"},
    {HotCornerPosition::bottomRight, "bottomRight", "Bottom Right"},
}};

} // namespace

std::string_view name(HotCornerPosition position) {
    for (const auto& texts : positionTexts) {
        if (texts.position == position) {
            return texts.name;
        }
    }
    return "none";
}

HotCornerPosition hotCornerPosition(std::string_view raw) {
    for (const auto& texts : positionTexts) {
        if (texts.name == raw) {
            return texts.position;
        }
    }
    return HotCornerPosition::none;
}

std::string_view title(HotCornerPosition position) {
    for (const auto& texts : positionTexts) {
        if (texts.position == position) {
            return texts.title;
        }
    }
    return "Off";
}

std::string_view title(HotCornerActivationTarget::Kind kind) {
    switch (kind) {
    case HotCornerActivationTarget::Kind::lastScreen:
        return "Continue Last Screen";
    case HotCornerActivationTarget::Kind::home:
        return "Home";
    case HotCornerActivationTarget::Kind::command:
        return "Specific Command";
    }
    return "Continue Last Screen";
}

namespace {

// Used in both directions, so what name() writes hotCornerActivationKind() reads back to the same
// kind.
constexpr std::array<std::pair<HotCornerActivationTarget::Kind, std::string_view>, 3> kindNames = {{
    {HotCornerActivationTarget::Kind::lastScreen, "lastScreen"},
    {HotCornerActivationTarget::Kind::home, "home"},
    {HotCornerActivationTarget::Kind::command, "command"},
}};

} // namespace

std::string_view name(HotCornerActivationTarget::Kind kind) {
    for (const auto& [value, text] : kindNames) {
        if (value == kind) {
            return text;
        }
    }
    return "lastScreen";
}

// Unlike hotCornerPosition(), this reports unknown text as none and leaves the fallback to the
// caller.
std::optional<HotCornerActivationTarget::Kind> hotCornerActivationKind(std::string_view raw) {
    for (const auto& [value, text] : kindNames) {
        if (text == raw) {
            return value;
        }
    }
    return std::nullopt;
}

HotCornerActivationTarget HotCornerActivationTarget::of(Kind kind, std::optional<std::string> commandID) {
    switch (kind) {
    case Kind::home:
        return home();
    case Kind::command:
        return command(std::move(commandID));
    case Kind::lastScreen:
        break;
    }
    return lastScreen();
}

bool HotCornerPreferences::isActive() const {
    if (!isHelperEnabled || selectedCorner == HotCornerPosition::none) {
        return false;
    }
    // A command without an id has nothing to open. The id is not checked against any catalogue
    // here, so an id that is no longer offered still counts as active.
    if (activationTarget.kind == HotCornerActivationTarget::Kind::command) {
        return activationTarget.commandID && !activationTarget.commandID->empty();
    }
    return true;
}

} // namespace kestrovane
