#pragma once

#include "SettingsFeature/Navigation/SettingsPane.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrovane {

// What the settings sidebar has chosen: a built-in pane or an installed extension.
struct SettingsSidebarSelection {
    struct Pane {
        SettingsPane pane = SettingsPane::general;
        bool operator==(const Pane&) const = default;
    };
    struct StoreExtension {
        std::string id;
        bool operator==(const StoreExtension&) const = default;
    };

    std::variant<Pane, StoreExtension> value = Pane{};

    [[nodiscard]] static SettingsSidebarSelection pane(SettingsPane pane) { return {Pane{pane}}; }
    [[nodiscard]] static SettingsSidebarSelection storeExtension(std::string id) {
        return {StoreExtension{std::move(id)}};
    }

    // "pane:calendar", "store-extension:abc".
    [[nodiscard]] std::string id() const;
    // The selection an id names; none for anything else.
    [[nodiscard]] static std::optional<SettingsSidebarSelection> fromID(std::string_view id);

    bool operator==(const SettingsSidebarSelection&) const = default;
};

// The page shown inside the selected pane.
struct SettingsDetailRoute {
    struct Root {
        bool operator==(const Root&) const = default;
    };
    struct EnabledCalendars {
        bool operator==(const EnabledCalendars&) const = default;
    };
    struct StoreCommandPreferences {
        std::string importID;
        std::string command;
        bool operator==(const StoreCommandPreferences&) const = default;
    };

    std::variant<Root, EnabledCalendars, StoreCommandPreferences> value = Root{};

    [[nodiscard]] bool isRoot() const { return std::holds_alternative<Root>(value); }

    bool operator==(const SettingsDetailRoute&) const = default;
};

} // namespace kestrovane
