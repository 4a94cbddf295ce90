#pragma once

#include "KestrovaneShared/Desktop/HotKeyHolder.hpp"

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// Who holds Ctrl+Space on the desktop.
enum class ShortcutReservation {
    // The desktop's search or application launcher.
    spotlightSearch,
    // The desktop's file search.
    spotlightFinder,
    // Some other shortcut of the desktop.
    system,
    none,
    // The desktop's shortcut table could not be read.
    unknown,
};

[[nodiscard]] std::string_view name(ShortcutReservation reservation);

// Who holds Ctrl+Space, and the program by name where its configuration tells.
struct ShortcutHolding {
    ShortcutReservation reservation = ShortcutReservation::none;
    std::optional<HotKeyHolder> holder{};

    bool operator==(const ShortcutHolding&) const = default;
};

// The first three hold the key; `none` and `unknown` count as free.
[[nodiscard]] bool isReserved(ShortcutReservation reservation);

// How the setup gets Ctrl+Space to the launcher.
enum class ShortcutSetupRoute {
    // The user frees the key in the desktop's Settings, then the launcher takes it.
    launcherHotKey,
    // The desktop runs the launcher on the key (GNOME on Wayland): the setup writes
    // that shortcut of the desktop.
    desktopShortcut,
    // The desktop's Settings cannot be read (Openbox, Xfce, MATE): the setup checks the
    // key and takes it, and when the desktop holds it says who and what to do there.
    unguidedHotKey,
};

// The instruction card shown while the user works in the desktop's Settings.
struct ShortcutSetupInstruction {
    // The row that holds Ctrl+Space is shown; its switch is the target. Without a
    // guide, the holder names the program and where it binds the key, when known.
    struct ReleaseShortcut {
        ShortcutReservation reservation = ShortcutReservation::system;
        std::optional<HotKeyHolder> holder{};
        bool operator==(const ReleaseShortcut&) const = default;
    };
    struct KeyboardSettings {
        bool operator==(const KeyboardSettings&) const = default;
    };
    struct Spotlight {
        bool operator==(const Spotlight&) const = default;
    };
    // Ctrl+Space is free; the shortcut settings only need to be applied or closed.
    struct ApplyChanges {
        bool operator==(const ApplyChanges&) const = default;
    };

    using Value = std::variant<ReleaseShortcut, KeyboardSettings, Spotlight, ApplyChanges>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, ShortcutSetupInstruction>)ShortcutSetupInstruction(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }

    bool operator==(const ShortcutSetupInstruction&) const = default;
};

// What the desktop's Settings show now, as the guidance loop reports it.
struct ShortcutSettingsGuidance {
    using ReleaseShortcut = ShortcutSetupInstruction::ReleaseShortcut;
    using KeyboardSettings = ShortcutSetupInstruction::KeyboardSettings;
    using Spotlight = ShortcutSetupInstruction::Spotlight;
    using ApplyChanges = ShortcutSetupInstruction::ApplyChanges;
    // The desktop's Settings cannot be read without the accessibility permission.
    struct PermissionRequired {
        bool operator==(const PermissionRequired&) const = default;
    };
    // The Settings, or the control to point at, are not on screen.
    struct NotVisible {
        bool operator==(const NotVisible&) const = default;
    };

    using Value =
        std::variant<ReleaseShortcut, PermissionRequired, NotVisible, KeyboardSettings, Spotlight, ApplyChanges>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, ShortcutSettingsGuidance>)ShortcutSettingsGuidance(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }

    bool operator==(const ShortcutSettingsGuidance&) const = default;
};

// The page the shortcut setup shows.
struct ShortcutSetupStage {
    struct Guide {
        ShortcutSetupInstruction instruction;
        bool operator==(const Guide&) const = default;
    };
    struct Introduction {
        bool operator==(const Introduction&) const = default;
    };
    struct PermissionRequired {
        bool operator==(const PermissionRequired&) const = default;
    };
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    // Ctrl+Space is not held by the desktop, but registering it failed.
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };
    // Registered; waiting for the user to press it.
    struct Ready {
        bool operator==(const Ready&) const = default;
    };
    struct Confirmed {
        bool operator==(const Confirmed&) const = default;
    };

    using Value = std::variant<Guide, Introduction, PermissionRequired, Checking, Unavailable, Ready, Confirmed>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, ShortcutSetupStage>)ShortcutSetupStage(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }

    bool operator==(const ShortcutSetupStage&) const = default;
};

// The panel's content size for a page, in points.
struct ShortcutSetupPanelSize {
    int width = 0;
    int height = 0;
    bool operator==(const ShortcutSetupPanelSize&) const = default;
};

// 320 by 470 for an instruction card, 360 by 520 for every other page.
[[nodiscard]] ShortcutSetupPanelSize preferredSize(const ShortcutSetupStage& stage);

} // namespace kestrovane
