#pragma once

#include "CallsFeature/AccessibilityTree.hpp"
#include "KestrovaneShared/Desktop/ScreenRect.hpp"
#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// One element of the desktop Settings' window, in the order the reader visited it.
// Rectangles here have y growing downwards from the top of the first screen.
struct ShortcutSettingsControl {
    // Index in the same list of the element whose children held this one; none for the window.
    std::optional<std::size_t> parent;
    AccessibilityRole role = AccessibilityRole::other;
    std::string name;
    // Read only for the roles a target can have.
    std::optional<ScreenRect> frame;
    // For rows and tabs.
    bool selected = false;
    // For check boxes; none when mixed or for other roles.
    std::optional<bool> checked;

    bool operator==(const ShortcutSettingsControl&) const = default;
};

// Where to point: the Settings window, the control to act on, and what acting on it means.
struct ShortcutSettingsAnchor {
    ScreenRect window;
    ScreenRect target;
    ShortcutSettingsGuidance guidance;

    bool operator==(const ShortcutSettingsAnchor&) const = default;
};

// One look at the desktop's Settings.
struct ShortcutSettingsReading {
    using Anchor = ShortcutSettingsAnchor;
    using PermissionRequired = ShortcutSettingsGuidance::PermissionRequired;
    using NotVisible = ShortcutSettingsGuidance::NotVisible;

    using Value = std::variant<Anchor, PermissionRequired, NotVisible>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, ShortcutSettingsReading>)ShortcutSettingsReading(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }

    // What the setup model is told: an anchor's guidance, or the case itself.
    [[nodiscard]] ShortcutSettingsGuidance guidance() const;

    bool operator==(const ShortcutSettingsReading&) const = default;
};

} // namespace kestrovane
