/*
 * Defines the request and event messages by which form questions reach the store and answers come
 * back. A payload struct converts implicitly into its wrapper, and the receiver tests the case
 * with is, fetches it with as or visits the variant. The two variants pair up by position,
 * Defaults with Values through InlineSubmission with Action, so an alternative added to one needs
 * its partner at the same place in the other.
 */
#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// What the launcher asks the store about extension forms and inline arguments,
// and the answer in the same position.
namespace kestrovane {

using StoreFormValues = std::map<std::string, std::string>; // by field or argument id

// Payloads are held by value, so a request does not depend on the sender's own document or value
// map staying alive.
struct StoreExtensionFormRequest {
    struct Defaults {
        CommandFormDocument document;
        bool operator==(const Defaults&) const = default;
    };
    struct EncodeSubmission {
        CommandFormDocument document;
        StoreFormValues values;
        bool operator==(const EncodeSubmission&) const = default;
    };
    struct InlineArguments {
        LauncherCommand command;
        bool operator==(const InlineArguments&) const = default;
    };
    struct InlineSubmission {
        LauncherCommand command;
        // Keyed by the inline arguments' ids, not by the argument names that end up in the
        // submitted JSON.
        StoreFormValues values;
        bool operator==(const InlineSubmission&) const = default;
    };

    using Value = std::variant<Defaults, EncodeSubmission, InlineArguments, InlineSubmission>;
    Value value;

    // The second condition leaves copying and moving a whole request to the ordinary constructors.
    // Declaring this constructor also removes the implicit default one, so a request cannot be
    // made without a payload.
    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StoreExtensionFormRequest>)StoreExtensionFormRequest(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    // Null when another alternative is held; otherwise the pointer refers into this object and
    // must not outlive it.
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StoreExtensionFormRequest&) const = default;
};

struct StoreExtensionFormEvent {
    struct Values {
        StoreFormValues values;
        bool operator==(const Values&) const = default;
    };
    struct Encoded {
        std::string json;
        bool operator==(const Encoded&) const = default;
    };
    // Shares its name with a request payload but is a separate type, so qualify it with the
    // enclosing struct.
    struct InlineArguments {
        std::vector<LauncherInlineArgument> arguments;
        bool operator==(const InlineArguments&) const = default;
    };
    struct Action {
        // None when the command offers no inline arguments to submit.
        std::optional<CommandAction> action;
        bool operator==(const Action&) const = default;
    };

    using Value = std::variant<Values, Encoded, InlineArguments, Action>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StoreExtensionFormEvent>)StoreExtensionFormEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StoreExtensionFormEvent&) const = default;
};

} // namespace kestrovane
