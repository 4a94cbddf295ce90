/*
 * Carries one step of an import as a variant of three payloads; a payload converts to the event
 * implicitly, so reporting code can pass a Started, Succeeded or Failed directly.
 */
#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// Progress of one extension import, in the order the store reports it.
struct StoreImportEvent {
    struct Started {
        std::string message;
        std::string displayInput;
        CommandDetailDocument detail;
        bool operator==(const Started&) const = default;
    };
    struct Succeeded {
        StoreInstalledExtension summary;
        std::string message;
        CommandDetailDocument detail;
        bool operator==(const Succeeded&) const = default;
    };
    struct Failed {
        std::string message;
        CommandDetailDocument detail;
        bool operator==(const Failed&) const = default;
    };

    using Value = std::variant<Started, Succeeded, Failed>;
    Value value;

    // Excluding the event type leaves copying and moving to the implicit constructors, even for a
    // non-const event, which a forwarding reference would match more closely.
    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, StoreImportEvent>)StoreImportEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    // Null when the event holds another case; otherwise the pointer leads into value and is good
    // only while this event lives and keeps its case.
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const StoreImportEvent&) const = default;
};

} // namespace kestrovane
