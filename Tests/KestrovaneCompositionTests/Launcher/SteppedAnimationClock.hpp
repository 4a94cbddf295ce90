#pragma once

#include "LauncherScenePanelAssembly.hpp"

#include <QAnimationDriver>
#include <QCoreApplication>

namespace kestrovane::test {

// Qt's animation clock, moved by hand: the views' springs and fades advance one frame a
// step, so every state comes to rest in the same frames on every run, however busy the
// machine is. Installed for as long as it lives.
class SteppedAnimationClock final : public QAnimationDriver {
public:
    SteppedAnimationClock() { install(); }
    ~SteppedAnimationClock() override { uninstall(); }
    SteppedAnimationClock(const SteppedAnimationClock&) = delete;
    SteppedAnimationClock& operator=(const SteppedAnimationClock&) = delete;

    void step(qint64 milliseconds) {
        elapsed_ += milliseconds;
        advance();
    }
    [[nodiscard]] qint64 elapsed() const override { return elapsed_; }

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

private:
    qint64 elapsed_ = 0;
};

} // namespace kestrovane::test
