#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

#include <chrono>
#include <functional>
#include <optional>

namespace kestrovane {

class KestrovaneHUDService;
class MainExecutor;

// A heads-up message for something the user did not just do (a failed save, a hot
// key another program holds). The display drops messages while the launcher panel
// is up, so such a message waits until the panel is gone; a newer one replaces a
// waiting one. Main thread only.
class DeferredHeadsUp {
public:
    struct Display {
        std::function<void(const KestrovaneHUDPresentation&)> show;
        std::function<bool()> launcherIsVisible;

        // `hud` must outlive the display.
        [[nodiscard]] static Display live(KestrovaneHUDService& hud);
    };

    static constexpr std::chrono::milliseconds launcherRecheckInterval{500};

    DeferredHeadsUp(MainExecutor& main, Display display);
    ~DeferredHeadsUp();
    DeferredHeadsUp(const DeferredHeadsUp&) = delete;
    DeferredHeadsUp& operator=(const DeferredHeadsUp&) = delete;

    void show(KestrovaneHUDPresentation presentation);

private:
    void showWhenLauncherHidden();

    MainExecutor& main_;
    Display display_;
    std::optional<KestrovaneHUDPresentation> waiting_;
    CancellationToken recheck_;
    WeakReferenceFactory<DeferredHeadsUp> weakFactory_{*this};
};

} // namespace kestrovane
