/*
 * Keeps the arrow and the setup's guidance up to date through a chain of callbacks rather than a
 * blocking loop. start() opens a generation and asks for the first look, report() hands the answer
 * to the handler and posts the next inspectOnce(), and stop() breaks the chain wherever it stands.
 * Each link carries the generation and token it began with and is bound through the weak factory.
 */
#include "Platform/Setup/Onboarding/ShortcutSettingsGuidanceController.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

namespace kestrovane {

ShortcutSettingsGuidanceController::ShortcutSettingsGuidanceController(Inspect inspect, MainExecutor& main,
                                                                       Present present, Attach attach)
    : inspect_(std::move(inspect)), main_(main), present_(std::move(present)), attach_(std::move(attach)) {}

ShortcutSettingsGuidanceController::~ShortcutSettingsGuidanceController() {
    stop();
}

ShortcutSettingsGuidance ShortcutSettingsGuidanceController::guidance(const ShortcutHolding& holding) {
    if (isReserved(holding.reservation)) {
        return ShortcutSettingsGuidance::ReleaseShortcut{holding.reservation, holding.holder};
    }
    return ShortcutSettingsGuidance::ApplyChanges{};
}

std::function<void()> ShortcutSettingsGuidanceController::start(Handler handler) {
    stop();
    // Read after stop() has raised it. A first start runs as generation 1 and a second as 2, so
    // the first one's stop function finds 2, not 1, and leaves the newer loop alone.
    const auto generation = generation_;
    const CancellationToken task;
    task_ = task;
    inspectOnce(generation, task, handler);
    return weakFactory_.bind([generation](ShortcutSettingsGuidanceController& self) {
        if (self.generation_ == generation) {
            self.stop();
        }
    });
}

void ShortcutSettingsGuidanceController::stop() {
    ++generation_;
    // Emptied before cancelling, so a stop() reached from inside the cancellation finds nothing
    // left to cancel.
    if (auto task = std::exchange(task_, std::nullopt)) {
        task->cancel();
    }
    if (auto pause = std::exchange(pause_, std::nullopt)) {
        pause->cancel();
    }
    present_(std::nullopt);
}

void ShortcutSettingsGuidanceController::inspectOnce(std::int64_t generation, const CancellationToken& task,
                                                     const Handler& handler) {
    if (task.isCancelled()) {
        return;
    }
    inspect_(task, weakFactory_.bindOnce([generation, task, handler](ShortcutSettingsGuidanceController& self,
                                                                     const ShortcutSettingsLook& look) {
        self.report(generation, task, handler, look);
    }));
}

void ShortcutSettingsGuidanceController::report(std::int64_t generation, const CancellationToken& task,
                                                const Handler& handler, const ShortcutSettingsLook& look) {
    if (task.isCancelled() || generation_ != generation) {
        return; // dropped unreported
    }
    // The setup learns the guidance before the arrow is drawn, even when none can be.
    if (!look.anchor) {
        present_(std::nullopt);
    }
    handler(look.guidance);
    // The handler may have called stop() or start(). Going on would redraw a hidden arrow, or
    // overwrite the newer loop's pause_ so that stop() could no longer cancel it.
    if (task.isCancelled() || generation_ != generation) {
        return; // the handler stopped the loop
    }
    if (look.anchor) {
        present_(look.anchor);
    }
    // Posted only once this look is reported, so looks of one loop never overlap: a look taking
    // 100 ms puts the next about 350 ms after its start.
    pause_ =
        main_.postAfter(pauseBetweenInspections, weakFactory_.bindOnce(&ShortcutSettingsGuidanceController::inspectOnce,
                                                                       generation, task, handler));
}

} // namespace kestrovane
