#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// The five kinds of destination the launcher panel can stack above its list.
struct AuthDestination {
    CommandAuthDocument document;
    bool operator==(const AuthDestination&) const = default;
};
// The form's values live in the destination session, not here.
struct FormDestination {
    CommandFormDocument document;
    bool operator==(const FormDestination&) const = default;
};
struct DetailDestination {
    CommandDetailDocument document;
    bool operator==(const DetailDestination&) const = default;
};
struct TrackingDestination {
    LauncherCommand command;
    bool operator==(const TrackingDestination&) const = default;
};
struct CameraDestination {
    LauncherCommand command;
    bool operator==(const CameraDestination&) const = default;
};
// An open command scope; never on the destination path, only in what the launcher shows.
struct CommandScopeDestination {
    std::optional<std::string> title;
    bool operator==(const CommandScopeDestination&) const = default;
};

// What the launcher currently shows beyond its result list, as one comparable value.
struct LauncherDestination {
    using Value = std::variant<AuthDestination, FormDestination, DetailDestination, TrackingDestination,
                               CameraDestination, CommandScopeDestination>;

    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherDestination>)LauncherDestination(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherDestination&) const = default;
};

// Which transient menu covers the result list.
enum class LauncherOverlay {
    none,
    actions,
    systemMenu,
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::AuthDestination)
KESTROVANE_DECLARE_HASH(kestrovane::FormDestination)
KESTROVANE_DECLARE_HASH(kestrovane::DetailDestination)
KESTROVANE_DECLARE_HASH(kestrovane::TrackingDestination)
KESTROVANE_DECLARE_HASH(kestrovane::CameraDestination)
KESTROVANE_DECLARE_HASH(kestrovane::CommandScopeDestination)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherDestination)
