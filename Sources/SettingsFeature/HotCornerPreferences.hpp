#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrovane {

enum class HotCornerPosition { none, topLeft, topRight, bottomLeft, bottomRight };

[[nodiscard]] std::string_view name(HotCornerPosition position);
// Exact raw-value match; unrecognised text reads as `none`.
[[nodiscard]] HotCornerPosition hotCornerPosition(std::string_view raw);

struct HotCornerActivationTarget {
    enum class Kind { lastScreen, home, command };

    Kind kind = Kind::lastScreen;
    std::optional<std::string> commandID; // only for `command`

    static HotCornerActivationTarget lastScreen() { return {Kind::lastScreen, std::nullopt}; }
    static HotCornerActivationTarget home() { return {Kind::home, std::nullopt}; }
    static HotCornerActivationTarget command(std::optional<std::string> id) { return {Kind::command, std::move(id)}; }

    bool operator==(const HotCornerActivationTarget&) const = default;
};

struct HotCornerPreferences {
    bool isHelperEnabled = false;
    HotCornerPosition selectedCorner = HotCornerPosition::none;
    HotCornerActivationTarget activationTarget;

    // On, with a corner, and a target that names something to open.
    [[nodiscard]] bool isActive() const;

    bool operator==(const HotCornerPreferences&) const = default;
};

} // namespace kestrovane
