#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// How opening an imported-extension scope ended.
struct LauncherScopeOpenResult {
    // The request stands for one command to run at once; no scope is shown.
    struct Direct {
        LauncherCommand command;
        bool operator==(const Direct&) const = default;
    };
    // The command cannot be shown natively; `url` is the import's report.
    struct Unavailable {
        std::string url;
        bool operator==(const Unavailable&) const = default;
    };
    struct Opened {
        bool operator==(const Opened&) const = default;
    };
    // Superseded or dropped; nothing more is to be done.
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };

    using Value = std::variant<Direct, Unavailable, Opened, Cancelled>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherScopeOpenResult>)LauncherScopeOpenResult(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherScopeOpenResult&) const = default;
};

} // namespace kestrovane
