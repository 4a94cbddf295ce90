/*
 * Delays and merges frame saves by tying each scheduled save to a generation number.
 * frameDidChange keeps the latest frame and schedules only when no save is active; saveIfCurrent
 * writes only if its number is still the scheduled one.
 */
#include "LauncherFeature/Panel/LauncherPanelFramePersistenceCoordinator.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

#include <utility>

namespace kestrovane {

LauncherPanelFramePersistenceCoordinator::LauncherPanelFramePersistenceCoordinator(
    LauncherPanelFrameRepository repository, MainExecutor& main)
    : repository_(std::move(repository)), main_(main) {}

void LauncherPanelFramePersistenceCoordinator::frameDidChange(const ScreenRect& frame) {
    assertMainThread();
    pendingFrame_ = frame;
    // A running delay is not restarted: changes at 0, 100 and 150 ms lead to one save at about 180
    // ms, holding the last frame.
    if (!scheduledSave_.isActive()) {
        scheduleSave(++generation_);
    }
}

void LauncherPanelFramePersistenceCoordinator::cancel() {
    assertMainThread();
    ++generation_;
    scheduledSave_.cancel();
    scheduledGeneration_.reset();
    pendingFrame_.reset();
}

void LauncherPanelFramePersistenceCoordinator::scheduleSave(std::uint64_t generation) {
    scheduledGeneration_ = generation;
    scheduledSave_.reset(
        main_.postAfter(delay, weakFactory_.bind([generation](LauncherPanelFramePersistenceCoordinator& self) {
            self.saveIfCurrent(generation);
        })));
}

void LauncherPanelFramePersistenceCoordinator::saveIfCurrent(std::uint64_t generation) {
    // After cancel the optional is empty and equals no generation, so a late callback writes
    // nothing.
    if (scheduledGeneration_ != generation) {
        return;
    }
    scheduledSave_.cancel();
    scheduledGeneration_.reset();
    // Empties the pending frame before saving, so it cannot be written twice.
    if (const auto frame = std::exchange(pendingFrame_, std::nullopt)) {
        repository_.save(*frame);
    }
}

} // namespace kestrovane
