/*
 * Defines the results that store operations return in place of throwing, and the request for a
 * preference save. Each event wraps a variant of one success case and one Failed case, both with a
 * message ready to show. The coordinator returns a case directly and it converts to the event;
 * receivers then ask for a case through is() or as().
 */
#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// The answers of the store to removals, preference saves and command switches.
namespace kestrovane {

struct StoreRemovalEvent {
    struct Removed {
        // The extension as the caller passed it to the removal, kept because it may no longer be
        // listed.
        StoreInstalledExtension summary;
        std::string message;
        bool operator==(const Removed&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };

    using Value = std::variant<Removed, Failed>;
    Value value;

    // Implicit on purpose, so a function can return Failed{...} as the event. The second condition
    // leaves copying and moving of the event itself to the ordinary constructors.
    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StoreRemovalEvent>)StoreRemovalEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    // Null when the event holds the other case. The pointer refers into this event and must not
    // outlive it.
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StoreRemovalEvent&) const = default;
};

// New values for some of an extension's preferences, by preference name.
struct StorePreferenceRequest {
    // Its id selects the stored values and its title appears in the success message.
    StoreInstalledExtension summary{};
    // Names left out keep their stored values.
    std::map<std::string, std::string> values{};

    bool operator==(const StorePreferenceRequest&) const = default;
};

// The message given here is also the one the coordinator puts in its snapshot.
struct StorePreferenceEvent {
    struct Saved {
        std::string message;
        bool operator==(const Saved&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };

    using Value = std::variant<Saved, Failed>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StorePreferenceEvent>)StorePreferenceEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StorePreferenceEvent&) const = default;
};

// The message reaches the caller through this event alone; the snapshot does not repeat it.
struct StoreCommandEnablementEvent {
    struct Updated {
        std::string message;
        bool operator==(const Updated&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };

    using Value = std::variant<Updated, Failed>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StoreCommandEnablementEvent>)StoreCommandEnablementEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StoreCommandEnablementEvent&) const = default;
};

} // namespace kestrovane
