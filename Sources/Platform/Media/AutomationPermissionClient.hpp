#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

enum class AutomationPermissionStatus { authorized, notDetermined, denied, notRunning, unavailable };

// Whether the launcher may drive a media player. On Linux players are driven over
// MPRIS, which needs no consent: a player is controllable while its
// "org.mpris.MediaPlayer2.<target>" name is on the session bus. `target` is that
// last part ("spotify", "vlc"); an instance suffix (".instance42") also counts.
struct AutomationPermissionClient {
    using Completion = OnceCallable<void(AutomationPermissionStatus)>;
    using Check = std::function<void(const std::string& target, CancellationToken token, Completion completion)>;
    // The session bus's names, or none when the bus cannot be asked.
    using BusNameLister = std::function<std::optional<std::vector<std::string>>()>;

    // Never prompts.
    Check status;
    // Would let the system ask the user; MPRIS never asks, so it answers as `status`.
    Check request;

    // Checks run one at a time, in order, on `queue`; answers arrive on `main` and are
    // dropped once their token is cancelled. A check cancelled before it runs never
    // asks the bus.
    [[nodiscard]] static AutomationPermissionClient make(MainExecutor& main, std::shared_ptr<WorkerPool> queue,
                                                         BusNameLister listBusNames);
    // Over the session bus, on a serial queue of its own.
    [[nodiscard]] static AutomationPermissionClient live(MainExecutor& main);

    [[nodiscard]] static AutomationPermissionStatus
    statusForBusNames(const std::optional<std::vector<std::string>>& busNames, std::string_view target);
};

} // namespace kestrovane
