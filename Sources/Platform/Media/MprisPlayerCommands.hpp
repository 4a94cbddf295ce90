#pragma once

#include "MediaFeature/MediaPlayerCommandClient.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class MainExecutor;
class MprisBus;
class WorkerPool;

// The configured desktop-file id standing for Music, read on the UI thread.
using MprisMusicPlayer = std::function<std::optional<std::string>()>;

// Player commands as MPRIS method calls on the player that answers to the target,
// one at a time on `queue`.
[[nodiscard]] MediaPlayerCommandClient mprisPlayerCommands(MainExecutor& main, std::shared_ptr<WorkerPool> queue,
                                                           std::shared_ptr<const MprisBus> bus,
                                                           MprisMusicPlayer musicPlayer);

} // namespace kestrovane
