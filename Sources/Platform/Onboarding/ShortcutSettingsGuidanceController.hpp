#pragma once

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/OnceCallable.hpp"
#include "KestrovaneShared/WeakReferenceFactory.hpp"
#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestrovane {

class MainExecutor;

// Follows the desktop while the shortcut setup guides the user: one look, its guidance
// reported, a quarter-second pause, and again, until stopped. At most one loop runs; a
// generation raised by every start and stop drops whatever an older loop still delivers.
// Main thread only; lives as long as the process.
class ShortcutSettingsGuidanceController {
public:
    using Handler = std::function<void(const ShortcutSettingsGuidance&)>;
    // One look; its answer reaches the completion on the main thread unless the token is cancelled.
    using Inspect = std::function<void(CancellationToken, OnceCallable<void(ShortcutSettingsGuidance)>)>;

    static constexpr std::chrono::milliseconds pauseBetweenInspections{250};

    ShortcutSettingsGuidanceController(Inspect inspect, MainExecutor& main);
    ShortcutSettingsGuidanceController(const ShortcutSettingsGuidanceController&) = delete;
    ShortcutSettingsGuidanceController& operator=(const ShortcutSettingsGuidanceController&) = delete;
    ~ShortcutSettingsGuidanceController();

    // Stops any running loop and starts one reporting to `handler`. The answer stops
    // this loop, and nothing once a newer one started.
    [[nodiscard]] std::function<void()> start(Handler handler);
    void stop();

    [[nodiscard]] bool isRunning() const { return task_.has_value(); }

    // Where the shortcut setup can read no desktop Settings, a look is the inspector's
    // alone: a held key is to be released, a free one only to be applied.
    [[nodiscard]] static ShortcutSettingsGuidance guidance(ShortcutReservation reservation);

private:
    void inspectOnce(std::int64_t generation, const CancellationToken& task, const Handler& handler);
    void report(std::int64_t generation, const CancellationToken& task, const Handler& handler,
                const ShortcutSettingsGuidance& guidance);

    Inspect inspect_;
    MainExecutor& main_;
    std::optional<CancellationToken> task_;
    // The wait before the next look.
    std::optional<CancellationToken> pause_;
    std::int64_t generation_ = 0;
    WeakReferenceFactory<ShortcutSettingsGuidanceController> weakFactory_{*this};
};

} // namespace kestrovane
