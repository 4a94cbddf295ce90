#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Panel/LauncherPanelFrameRepository.hpp"

#include <chrono>
#include <cstdint>
#include <optional>

namespace kestrovane {

class MainExecutor;

// Turns the stream of move and resize notifications of a dragged panel into few
// writes: the first change of a burst schedules one save, later changes only replace
// the frame it will write. Main thread only.
class LauncherPanelFramePersistenceCoordinator {
public:
    static constexpr std::chrono::milliseconds delay{180};

    LauncherPanelFramePersistenceCoordinator(LauncherPanelFrameRepository repository, MainExecutor& main);
    LauncherPanelFramePersistenceCoordinator(const LauncherPanelFramePersistenceCoordinator&) = delete;
    LauncherPanelFramePersistenceCoordinator& operator=(const LauncherPanelFramePersistenceCoordinator&) = delete;

    // Only frames with a positive size, and not while the panel animates in.
    void frameDidChange(const ScreenRect& frame);
    // Drops the scheduled save and the pending frame.
    void cancel();

    [[nodiscard]] bool isSaveScheduled() const { return scheduledGeneration_.has_value(); }

private:
    void scheduleSave(std::uint64_t generation);
    void saveIfCurrent(std::uint64_t generation);

    LauncherPanelFrameRepository repository_;
    MainExecutor& main_;
    std::optional<ScreenRect> pendingFrame_;
    ScopedCancellation scheduledSave_;
    std::uint64_t generation_ = 0;
    std::optional<std::uint64_t> scheduledGeneration_;
    WeakReferenceFactory<LauncherPanelFramePersistenceCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
