#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace kestrovane {

// What the palette coordinator reports: the actions the launcher knows at once,
// then the whole list again once the command's extension has answered.
struct LauncherActionPaletteEvent {
    struct Opened {
        std::vector<LauncherAction> actions;
        bool operator==(const Opened&) const = default;
    };
    struct Updated {
        std::vector<LauncherAction> actions;
        std::string commandID;
        bool operator==(const Updated&) const = default;
    };

    using Value = std::variant<Opened, Updated>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherActionPaletteEvent>)LauncherActionPaletteEvent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherActionPaletteEvent&) const = default;
};

// Opens the action palette at once with the launcher's own actions, then grows it
// by the actions a native extension offers, fetched from its process. At most one
// extension load runs: each opening cancels the previous one. Main thread only.
class LauncherActionPaletteCoordinator {
public:
    using Actions = std::vector<LauncherAction>;
    // The string is the tracking number of the open tracking destination, if any.
    using BaseActions = std::function<Actions(const LauncherCommand&, const std::optional<std::string>&)>;
    // Completes on the main executor; never fails.
    using ExtensionActions =
        std::function<void(const LauncherCommand&, const CancellationToken&, OnceCallable<void(Actions)>)>;
    using MergedActions =
        std::function<Actions(const LauncherCommand&, const Actions&, const std::optional<std::string>&)>;
    using EventHandler = std::function<void(const LauncherActionPaletteEvent&)>;

    LauncherActionPaletteCoordinator(BaseActions baseActions, ExtensionActions extensionActions,
                                     MergedActions mergedActions, std::function<void()> stopExtensions);
    LauncherActionPaletteCoordinator(const LauncherActionPaletteCoordinator&) = delete;
    LauncherActionPaletteCoordinator& operator=(const LauncherActionPaletteCoordinator&) = delete;

    void open(const LauncherCommand& command, const std::optional<std::string>& openedTrackingNumber);
    // Cancels a pending load and stops every native extension process.
    void stopExtensions();
    [[nodiscard]] bool isLoading() const { return loadTask_.isActive(); }

    // The launcher's own actions, without asking the extension.
    [[nodiscard]] Actions baseActions(const LauncherCommand& command,
                                      const std::optional<std::string>& openedTrackingNumber) const {
        return baseActions_(command, openedTrackingNumber);
    }

    // Installed and removed by the event relay; does nothing until then.
    EventHandler onEvent = [](const LauncherActionPaletteEvent&) {};

private:
    BaseActions baseActions_;
    ExtensionActions extensionActions_;
    MergedActions mergedActions_;
    std::function<void()> stopExtensions_;
    ScopedCancellation loadTask_;
    WeakReferenceFactory<LauncherActionPaletteCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
