#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "OnboardingFeature/ShortcutSettingsReading.hpp"
#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QWindow;

namespace kestrovane {

class MainExecutor;

// One look's answer: what to tell the setup, and where to point when the look found a place.
struct ShortcutSettingsLook {
    ShortcutSettingsGuidance guidance;
    std::optional<ShortcutSettingsAnchor> anchor;

    // Only the inspector was asked: nothing to point at.
    static ShortcutSettingsLook guidanceOnly(ShortcutSettingsGuidance guidance) { return {std::move(guidance), {}}; }
    static ShortcutSettingsLook of(const ShortcutSettingsReading& inspection) {
        const auto* anchor = inspection.as<ShortcutSettingsAnchor>();
        return {inspection.guidance(), anchor ? std::optional(*anchor) : std::nullopt};
    }
};

// Follows the desktop while the shortcut setup guides the user: one look, its guidance
// reported, the arrow drawn to its place (or hidden), a quarter-second pause, and again,
// until stopped. At most one loop runs; a generation raised by every start and stop drops
// whatever an older loop still delivers. Main thread only; lives as long as the process.
class ShortcutSettingsGuidanceController {
public:
    using Handler = std::function<void(const ShortcutSettingsGuidance&)>;
    // One look; its answer reaches the completion on the main thread unless the token is cancelled.
    using Inspect = std::function<void(CancellationToken, OnceCallable<void(ShortcutSettingsLook)>)>;
    // Draws the arrow to an anchor, or hides it for none.
    using Present = std::function<void(const std::optional<ShortcutSettingsAnchor>&)>;
    // Sets the panel the arrow starts from, or clears it.
    using Attach = std::function<void(QWindow*)>;

    static constexpr std::chrono::milliseconds pauseBetweenInspections{250};

    ShortcutSettingsGuidanceController(
        Inspect inspect, MainExecutor& main, Present present = [](const auto&) {}, Attach attach = [](QWindow*) {});
    ShortcutSettingsGuidanceController(const ShortcutSettingsGuidanceController&) = delete;
    ShortcutSettingsGuidanceController& operator=(const ShortcutSettingsGuidanceController&) = delete;
    ~ShortcutSettingsGuidanceController();

    // Stops any running loop and starts one reporting to `handler`. The answer stops
    // this loop, and nothing once a newer one started.
    [[nodiscard]] std::function<void()> start(Handler handler);
    // Ends the running loop and hides the arrow; the panel stays where it was placed.
    void stop();
    // The setup panel the arrow starts from, given when it is built and cleared (null) when it closes.
    void attachWindow(QWindow* panel) { attach_(panel); }

    [[nodiscard]] bool isRunning() const { return task_.has_value(); }

    // Where the shortcut setup can read no desktop Settings, a look is the inspector's
    // alone: a held key is to be released, a free one only to be applied.
    [[nodiscard]] static ShortcutSettingsGuidance guidance(const ShortcutHolding& holding);

private:
    void inspectOnce(std::int64_t generation, const CancellationToken& task, const Handler& handler);
    void report(std::int64_t generation, const CancellationToken& task, const Handler& handler,
                const ShortcutSettingsLook& look);

    Inspect inspect_;
    MainExecutor& main_;
    Present present_;
    Attach attach_;
    std::optional<CancellationToken> task_;
    // The wait before the next look.
    std::optional<CancellationToken> pause_;
    std::int64_t generation_ = 0;
    WeakReferenceFactory<ShortcutSettingsGuidanceController> weakFactory_{*this};
};

} // namespace kestrovane
