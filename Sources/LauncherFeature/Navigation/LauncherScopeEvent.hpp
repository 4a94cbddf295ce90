#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/CommandScopeLaunch.hpp"
#include "KestrovaneCommandKit/CommandScopeMessage.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/StoreImportEvent.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// A change of the open command scope's state.
struct LauncherScopeTransition {
    // A scope was opened or its content replaced; preserving interaction keeps
    // the palette open and the selection where it is.
    struct Opened {
        bool preserveInteraction = false;
        bool operator==(const Opened&) const = default;
    };
    // Back navigation restored an earlier scope.
    struct Restored {
        std::string title;
        std::string query;
        bool operator==(const Restored&) const = default;
    };
    struct CommandsChanged {
        bool preferFirst = false;
        bool operator==(const CommandsChanged&) const = default;
    };
    // Opened in its loading form, before its commands are known.
    struct LoadingOpened {
        bool operator==(const LoadingOpened&) const = default;
    };
    struct Closed {
        bool operator==(const Closed&) const = default;
    };

    using Value = std::variant<Opened, Restored, CommandsChanged, LoadingOpened, Closed>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherScopeTransition>)LauncherScopeTransition(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherScopeTransition&) const = default;
};

// The asynchronous scope operations that show progress in the footer.
enum class LauncherScopeOperationKind {
    schedule,
    store,
    clipboard,
};

[[nodiscard]] std::string_view name(LauncherScopeOperationKind kind);

// Progress of one scope operation, identified by `id` across its events.
struct LauncherScopeOperationEvent {
    // `context` is the command that opened the scope.
    struct Started {
        LauncherScopeOperationKind kind;
        std::string id;
        LauncherCommand context;
        bool operator==(const Started&) const = default;
    };
    // `status` is the footer's text.
    struct Completed {
        LauncherScopeOperationKind kind;
        std::string id;
        std::string status;
        bool operator==(const Completed&) const = default;
    };
    struct Cancelled {
        std::string id;
        bool operator==(const Cancelled&) const = default;
    };
    struct Failed {
        LauncherScopeOperationKind kind;
        std::string id;
        std::string message;
        bool operator==(const Failed&) const = default;
    };

    using Value = std::variant<Started, Completed, Cancelled, Failed>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherScopeOperationEvent>)LauncherScopeOperationEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherScopeOperationEvent&) const = default;
};

// Progress of an extension import started from the store scope.
struct LauncherScopeImportEvent {
    StoreImportEvent event;
    ExtensionImportRequest request;
    std::string feedbackID; // one per import, shared by all its events
    std::optional<LauncherCommand> contextCommand;

    bool operator==(const LauncherScopeImportEvent&) const = default;
};

// How the scope machinery reports; it never touches destinations, the status line
// or the feedback itself. A message is what an extension said while its scope or
// presentation loaded; a launch, the command of its extension it handed over to then.
struct LauncherScopeEvent {
    using Value = std::variant<LauncherScopeTransition, LauncherScopeOperationEvent, ExtensionRuntimePresentation,
                               LauncherScopeImportEvent, CommandScopeMessage, CommandScopeLaunch>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherScopeEvent>)LauncherScopeEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherScopeEvent&) const = default;
};

} // namespace kestrovane
