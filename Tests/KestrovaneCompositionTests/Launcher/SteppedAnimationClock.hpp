#pragma once

#include "LauncherScenePanelAssembly.hpp"
#include "Support/Qt/SteppedAnimationDriver.hpp"

#include <QCoreApplication>

namespace kestrovane::test {

// The stepped animation clock over the launcher scene: the views' springs and fades
// advance one frame a step, so every state comes to rest in the same frames on every run.
class SteppedAnimationClock final : public SteppedAnimationDriver {
public:
    // Lets the views' animations come to rest, running the launcher's due work meanwhile
    // without moving its fake clock.
    void settle(LauncherScenePanelAssembly& scene) {
        constexpr qint64 frame = 16;
        constexpr qint64 restingTime = 900;
        for (qint64 shown = 0; shown < restingTime; shown += frame) {
            scene.f.settle();
            scene.animations.finishAll();
            step(frame);
            QCoreApplication::processEvents();
        }
        scene.drawNow();
    }
};

} // namespace kestrovane::test
