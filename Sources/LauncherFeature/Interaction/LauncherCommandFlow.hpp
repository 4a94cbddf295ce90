#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// The state of the launcher at the moment of a choice, as the command flow needs it.
struct LauncherCommandFlowContext {
    std::string query;
    bool isRootCommandListActive = false;
    std::optional<LauncherCommand> selectedCommand;
};

// What the command flow asks of the search and selection side.
struct LauncherCommandFlowEvent {
    // Replace the query without treating it as typing.
    struct SetQuerySilently {
        std::string text;
        bool operator==(const SetQuerySilently&) const = default;
    };
    struct SyncSelection {
        bool preferFirst = false;
        bool operator==(const SyncSelection&) const = default;
    };
    struct SelectCommand {
        LauncherCommand command;
        bool operator==(const SelectCommand&) const = default;
    };
    // Recompute the visible list, then re-select.
    struct RefreshVisible {
        bool preferFirst = false;
        bool operator==(const RefreshVisible&) const = default;
    };
    struct CloseActions {
        bool operator==(const CloseActions&) const = default;
    };
    // When the query is not blank: empty it and the file results, and refresh.
    struct ClearQueryBehindTracking {
        bool operator==(const ClearQueryBehindTracking&) const = default;
    };

    using Value = std::variant<SetQuerySilently, SyncSelection, SelectCommand, RefreshVisible, CloseActions,
                               ClearQueryBehindTracking>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherCommandFlowEvent>)LauncherCommandFlowEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherCommandFlowEvent&) const = default;
};

// The one channel through which the command flow and the objects it owns reach
// the search and selection side. Events are dropped until the event relay installs
// its handler. Main thread only.
class LauncherCommandFlowEventSink {
public:
    using Handler = std::function<void(const LauncherCommandFlowEvent&)>;

    Handler handler = [](const LauncherCommandFlowEvent&) {};

    void send(const LauncherCommandFlowEvent& event) const {
        const auto current = handler; // a handler replaced while it runs serves later events
        current(event);
    }
    void reset() {
        handler = [](const LauncherCommandFlowEvent&) {};
    }
};

} // namespace kestrovane
