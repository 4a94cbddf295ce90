#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Asks the provider for an imported extension command's list and races that
// request against a short delay, after which the caller shows a loading scope.
class LauncherExtensionScopeLoader {
public:
    struct LoadResult {
        // The provider answered while the load was current; no list when it has none.
        struct Commands {
            std::optional<std::vector<LauncherCommand>> commands;
            bool operator==(const Commands&) const = default;
        };
        // Superseded, or ended without an answer.
        struct Cancelled {
            bool operator==(const Cancelled&) const = default;
        };

        using Value = std::variant<Commands, Cancelled>;
        Value value;

        template <typename Case>
        requires std::is_constructible_v<Value, Case&&> &&
            (!std::is_same_v<std::decay_t<Case>, LoadResult>)LoadResult(Case&& payload)
            : value(std::forward<Case>(payload)) {}

        template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

        bool operator==(const LoadResult&) const = default;
    };

    // Fast extensions answer within this and never flash a loading state.
    static constexpr std::chrono::milliseconds loadingDelay{120};

    LauncherExtensionScopeLoader(MainExecutor& main, LauncherScopeProvider provider);

    [[nodiscard]] const LauncherScopeProvider& provider() const { return provider_; }

    // The currency check is asked at each step of the race; the delay callback runs
    // when the delay (only when allowed) passes before the answer. A provider
    // error ends the load with that error.
    void load(const StoreExtensionCommandRequest& request, bool allowsDelay, std::function<bool()> isCurrent,
              std::function<void()> onDelay, OnceCallable<void(AsyncResult<LoadResult>)> reply);

    // The one command that stands for the request itself and runs at once: a
    // single runtime command for the same command id, not a form or account
    // step, of an import whose mode is "no-view"; or, whatever the mode, the one
    // that asks for the command's unset required preferences.
    [[nodiscard]] std::optional<LauncherCommand> directCommand(const std::vector<LauncherCommand>& commands,
                                                               const StoreExtensionCommandRequest& request) const;

private:
    MainExecutor& main_;
    LauncherScopeProvider provider_;
};

} // namespace kestrovane
