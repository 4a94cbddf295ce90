/*
 * Takes one look in three steps: the accessibility tree is walked in the background, the window
 * found is checked against the screen, and the shortcut's holder is looked up. The completion is
 * moved from step to step and called at the end of whichever path is taken. The steps refer to
 * this object and its dependencies, which must outlive a look under way.
 */
#include "Platform/Setup/Onboarding/ShortcutSettingsLiveReading.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "OnboardingFeature/ShortcutSettingsAccessibilityReader.hpp"
#include "Platform/Accessibility/AccessibilityWorker.hpp"
#include "Platform/Modules/BusAccessibilityTree.hpp"
#include "Platform/Setup/Onboarding/SettingsWindowOnScreen.hpp"
#include "Platform/Setup/Onboarding/ShortcutHolderLookup.hpp"

namespace kestrovane {
namespace {

using Reading = ShortcutSettingsAccessibilityReader::Reading;

// Each message to the Settings waits this long at most during a walk.
constexpr std::chrono::milliseconds walkMessageTimeout{80};

// GTK 4 reports frames relative to its window, which it puts at 0, 0: they move by the
// window's place on the screen. A window that reads elsewhere reports screen frames.
void moveToScreen(Reading& reading, const ScreenPoint& origin) {
    // With the window at 0, 0 and an origin of 100, 200, a control at 20, 30 moves to 120, 230. A
    // window reporting screen frames that really sits at 0, 0 has that as its origin too, so the
    // move changes nothing.
    if (reading.window.x != 0 || reading.window.y != 0) {
        return;
    }
    reading.window = reading.window.offset(origin.x, origin.y);
    for (auto& control : reading.controls) {
        if (control.frame) {
            control.frame = control.frame->offset(origin.x, origin.y);
        }
    }
}

// The title the window manager knows the window by: its accessible name's own piece.
std::string windowTitle(const Reading& reading) {
    // Relies on the walk listing the window itself first; a walk without controls gives an empty
    // title.
    return reading.controls.empty() ? std::string() : text::trimmed(reading.controls.front().name);
}

} // namespace

ShortcutSettingsLiveReading::ShortcutSettingsLiveReading(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

void ShortcutSettingsLiveReading::inspect(CancellationToken token,
                                          OnceCallable<void(ShortcutSettingsLook)> completion) {
    // Answers before inspect() returns, so the caller must have its own state in place before
    // calling.
    if (!dependencies_.isAccessibilityEnabled()) {
        completion(ShortcutSettingsLook::of(ShortcutSettingsReading::PermissionRequired{}));
        return;
    }
    const auto& vocabulary = dependencies_.vocabulary;
    runInBackground<std::optional<Reading>>(
        dependencies_.accessibility.pool(), dependencies_.main, token,
        [tree = dependencies_.accessibility.tree(), &vocabulary](const CancellationToken& walkToken) {
            // The tree outlives this walk, so its earlier timeout is put back for whoever uses it
            // next, also when the read found nothing.
            const auto earlier = tree->timeout();
            tree->setTimeout(walkMessageTimeout);
            const SystemClock clock;
            auto reading = ShortcutSettingsAccessibilityReader(*tree, clock, vocabulary).read(walkToken);
            tree->setTimeout(earlier);
            return reading;
        },
        [this, token, completion = std::move(completion)](std::optional<Reading> reading) mutable {
            if (reading) {
                // Comes after the walk because it needs the process and title the walk found. When
                // the screen gives no answer, or no origin, the reading is kept with its frames as
                // they are.
                const auto onScreen = SettingsWindowOnScreen::read(reading->processIdentifier, windowTitle(*reading));
                if (onScreen && (onScreen->hidden || !onScreen->inFront)) {
                    reading.reset();
                } else if (onScreen && onScreen->origin) {
                    moveToScreen(*reading, *onScreen->origin);
                }
            }
            if (!reading) {
                completion(ShortcutSettingsLook::of(ShortcutSettingsReading::NotVisible{}));
                return;
            }
            // The holder may be reported later, so the reading moves into the callback; its frames
            // are already final, and only the reservation is still needed to choose the guidance.
            dependencies_.inspector.inspect(
                token, [reading = std::move(*reading), &vocabulary = dependencies_.vocabulary,
                        completion = std::move(completion)](const ShortcutHolding& holding) mutable {
                    completion(ShortcutSettingsLook::of(
                        ShortcutSettingsAccessibilityReader::inspection(reading, holding.reservation, vocabulary)));
                });
        });
}

} // namespace kestrovane
