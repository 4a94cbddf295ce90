/*
 * Carries a question to the store's runtimes and the answer to it as two variants. Their cases
 * pair up by index: ExtensionCommands with Commands, Native with NativeResult, StorePageQuery with
 * StorePageResult. The pairing rests on the order of the two Value lists, so a new case takes the
 * same place in both.
 */
#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/StorePage.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// What the launcher asks the store's runtimes, and the answer in the same position.
namespace kestrovane {

struct StoreRuntimeRequest {
    struct ExtensionCommands {
        StoreExtensionCommandRequest request;
        bool operator==(const ExtensionCommands&) const = default;
    };
    struct Native {
        ExtensionRuntimeRequest request;
        bool operator==(const Native&) const = default;
    };
    struct StorePageQuery {
        std::string query;
        int offset = 0;
        int limit = 0;
        bool operator==(const StorePageQuery&) const = default;
    };

    using Value = std::variant<ExtensionCommands, Native, StorePageQuery>;
    Value value;

    // Declaring this constructor removes the implicit default one, so a request cannot be made
    // without a payload. The exclusion of the request type keeps copies and moves out of the
    // template.
    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StoreRuntimeRequest>)StoreRuntimeRequest(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StoreRuntimeRequest&) const = default;
};

struct StoreRuntimeEvent {
    // None when no runtime answered.
    struct Commands {
        // An empty optional and an empty list differ: the list means that a runtime answered and
        // had no commands.
        std::optional<std::vector<LauncherCommand>> commands;
        bool operator==(const Commands&) const = default;
    };
    struct NativeResult {
        ExtensionRuntimeResult result;
        bool operator==(const NativeResult&) const = default;
    };
    struct StorePageResult {
        StorePage page;
        bool operator==(const StorePageResult&) const = default;
    };

    using Value = std::variant<Commands, NativeResult, StorePageResult>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StoreRuntimeEvent>)StoreRuntimeEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    // Null when the event holds another case, so a receiver can test and read in one step; the
    // pointer must not outlive the event.
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StoreRuntimeEvent&) const = default;
};

} // namespace kestrovane
