/*
 * Drives a repeated inspection and hands each result to a handler until stopped. `start` opens a
 * new generation, `inspectOnce` launches one look, and `report` delivers its result and schedules
 * the next `inspectOnce`, so a slow look delays the next one and never overlaps it. The token and
 * generation travel with each step, which lets a late result be recognised and dropped.
 */
#include "Platform/Onboarding/ShortcutSettingsGuidanceController.hpp"

#include "KestrovaneShared/MainExecutor.hpp"

namespace kestrovane {

ShortcutSettingsGuidanceController::ShortcutSettingsGuidanceController(Inspect inspect, MainExecutor& main)
    : inspect_(std::move(inspect)), main_(main) {}

ShortcutSettingsGuidanceController::~ShortcutSettingsGuidanceController() {
    stop();
}

ShortcutSettingsGuidance ShortcutSettingsGuidanceController::guidance(ShortcutReservation reservation) {
    if (isReserved(reservation)) {
        return ShortcutSettingsGuidance::ReleaseShortcut{reservation};
    }
    return ShortcutSettingsGuidance::ApplyChanges{};
}

std::function<void()> ShortcutSettingsGuidanceController::start(Handler handler) {
    // Must come before the generation is read: `stop` raises it, and a number taken earlier would
    // make this loop's first report look outdated.
    stop();
    const auto generation = generation_;
    const CancellationToken task;
    task_ = task;
    inspectOnce(generation, task, handler);
    return weakFactory_.bind([generation](ShortcutSettingsGuidanceController& self) {
        // If this loop got generation 1 and a later `start` raised it to 2, the old function still
        // compares against 1 and leaves the new loop alone.
        if (self.generation_ == generation) {
            self.stop();
        }
    });
}

void ShortcutSettingsGuidanceController::stop() {
    ++generation_;
    // Both tokens are moved out before being cancelled, so a repeated `stop` has nothing left to
    // cancel and only raises the generation.
    if (auto task = std::exchange(task_, std::nullopt)) {
        task->cancel();
    }
    if (auto pause = std::exchange(pause_, std::nullopt)) {
        pause->cancel();
    }
}

void ShortcutSettingsGuidanceController::inspectOnce(std::int64_t generation, const CancellationToken& task,
                                                     const Handler& handler) {
    if (task.isCancelled()) {
        return;
    }
    inspect_(task, weakFactory_.bindOnce([generation, task, handler](ShortcutSettingsGuidanceController& self,
                                                                     const ShortcutSettingsGuidance& guidance) {
        self.report(generation, task, handler, guidance);
    }));
}

void ShortcutSettingsGuidanceController::report(std::int64_t generation, const CancellationToken& task,
                                                const Handler& handler, const ShortcutSettingsGuidance& guidance) {
    if (task.isCancelled() || generation_ != generation) {
        return; // dropped unreported
    }
    // The handler may call `stop` or `start`, so the state is checked again afterwards. Otherwise
    // the old loop would go on and overwrite the `pause_` of a newer one.
    handler(guidance);
    if (task.isCancelled() || generation_ != generation) {
        return; // the handler stopped the loop
    }
    pause_ =
        main_.postAfter(pauseBetweenInspections, weakFactory_.bindOnce(&ShortcutSettingsGuidanceController::inspectOnce,
                                                                       generation, task, handler));
}

} // namespace kestrovane
