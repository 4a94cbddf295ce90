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
// "Off", "Top Left", "Top Right", "Bottom Left", "Bottom Right".
[[nodiscard]] std::string_view title(HotCornerPosition position);

struct HotCornerActivationTarget {
    enum class Kind { lastScreen, home, command };

    Kind kind = Kind::lastScreen;
    std::optional<std::string> commandID; // only for `command`

    static HotCornerActivationTarget lastScreen() { return {Kind::lastScreen, std::nullopt}; }
    static HotCornerActivationTarget home() { return {Kind::home, std::nullopt}; }
    static HotCornerActivationTarget command(std::optional<std::string> id) { return {Kind::command, std::move(id)}; }
    // The target of a kind; only a command keeps the id, which may be absent.
    static HotCornerActivationTarget of(Kind kind, std::optional<std::string> commandID);

    bool operator==(const HotCornerActivationTarget&) const = default;
};

// "Continue Last Screen", "Home", "Specific Command".
[[nodiscard]] std::string_view title(HotCornerActivationTarget::Kind kind);
// The stored raw value: "lastScreen", "home", "command".
[[nodiscard]] std::string_view name(HotCornerActivationTarget::Kind kind);
// Exact raw-value match; none for anything else.
[[nodiscard]] std::optional<HotCornerActivationTarget::Kind> hotCornerActivationKind(std::string_view raw);

struct HotCornerPreferences {
    bool isHelperEnabled = false;
    HotCornerPosition selectedCorner = HotCornerPosition::none;
    HotCornerActivationTarget activationTarget;

    // On, with a corner, and a target that names something to open.
    [[nodiscard]] bool isActive() const;

    bool operator==(const HotCornerPreferences&) const = default;
};

} // namespace kestrovane
