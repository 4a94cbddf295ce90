#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// How the launcher is to be shown when its panel opens.
struct LauncherPresentationRequest {
    // At home, running the entry-point command with this id.
    struct OpenEntryPoint {
        std::string id;
        bool operator==(const OpenEntryPoint&) const = default;
    };
    // Keeps the previous screen unless a reset is due.
    struct Standard {
        bool operator==(const Standard&) const = default;
    };
    // Exactly as it was left.
    struct LastScreen {
        bool operator==(const LastScreen&) const = default;
    };
    struct Home {
        bool operator==(const Home&) const = default;
    };

    // A command that can serve as an entry point, as the hot-corner setting lists it.
    struct EntryPoint {
        std::string id;
        std::string title;
        bool operator==(const EntryPoint&) const = default;
    };

    using Value = std::variant<OpenEntryPoint, Standard, LastScreen, Home>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherPresentationRequest>)LauncherPresentationRequest(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherPresentationRequest&) const = default;
};

} // namespace kestrovane
