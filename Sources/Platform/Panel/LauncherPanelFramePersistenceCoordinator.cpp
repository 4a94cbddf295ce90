/*
 * Delays saving the panel's frame so that a burst of changes ends in one write. `frameDidChange`
 * keeps the newest frame and starts a timer unless one is waiting; `saveIfCurrent` writes the kept
 * frame when it fires.
 */
#include "Platform/Panel/LauncherPanelFramePersistenceCoordinator.hpp"

#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/MainThread.hpp"

#include <utility>

namespace kestrovane {

LauncherPanelFramePersistenceCoordinator::LauncherPanelFramePersistenceCoordinator(
    LauncherPanelFrameRepository repository, MainExecutor& main)
    : repository_(std::move(repository)), main_(main) {}

LauncherPanelFramePersistenceCoordinator::~LauncherPanelFramePersistenceCoordinator() {
    // A frame still waiting is dropped, not saved.
    if (cancelScheduledSave_) {
        cancelScheduledSave_->cancel();
    }
}

void LauncherPanelFramePersistenceCoordinator::frameDidChange(const PanelRect& frame) {
    assertMainThread();
    pendingFrame_ = frame;
    // Later changes do not restart the timer: with frames A, B and C inside one delay, only C is
    // saved, one delay after A.
    if (!cancelScheduledSave_) {
        scheduleSave(++generation_);
    }
}

void LauncherPanelFramePersistenceCoordinator::cancel() {
    assertMainThread();
    ++generation_;
    if (cancelScheduledSave_) {
        cancelScheduledSave_->cancel();
        cancelScheduledSave_.reset();
    }
    scheduledGeneration_.reset();
    pendingFrame_.reset();
}

void LauncherPanelFramePersistenceCoordinator::scheduleSave(std::uint64_t generation) {
    scheduledGeneration_ = generation;
    // The weak pointer keeps a waiting callback from extending the lifetime of what it points to;
    // if that is gone, the callback does nothing.
    cancelScheduledSave_ = main_.postAfter(delay, [weak = std::weak_ptr(self_), generation] {
        if (const auto self = weak.lock()) {
            (*self)->saveIfCurrent(generation);
        }
    });
}

void LauncherPanelFramePersistenceCoordinator::saveIfCurrent(std::uint64_t generation) {
    // After `cancel` the scheduled generation is empty and equals no number, so a callback that
    // still arrives saves nothing.
    if (scheduledGeneration_ != generation) {
        return;
    }
    // Cleared before saving, so that the next frame change can start a new timer.
    cancelScheduledSave_.reset();
    scheduledGeneration_.reset();
    if (const auto frame = std::exchange(pendingFrame_, std::nullopt)) {
        repository_.save(*frame);
    }
}

} // namespace kestrovane
