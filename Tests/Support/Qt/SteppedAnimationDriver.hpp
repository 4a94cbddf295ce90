#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>

namespace kestrovane::test {

// Qt's animation clock, moved by hand: the views' animations advance only when the test
// steps them, so every state comes in the same frames on every run, however busy the
// machine is. Installed for as long as it lives.
//
// While only pauses wait (a Timer, a PauseAnimation), Qt stops its clock and times them by
// the wall clock. By default an animation without end runs beside them, so they too wait
// for the test's steps; `Pauses::byTheWallClock` leaves them to Qt, for a test that
// checks when Qt's clock runs.
class SteppedAnimationDriver : public QAnimationDriver {
public:
    enum class Pauses { byTheseSteps, byTheWallClock };

    explicit SteppedAnimationDriver(Pauses pauses = Pauses::byTheseSteps) {
        install();
        if (pauses == Pauses::byTheseSteps) {
            clockKeeper_.start();
        }
    }
    ~SteppedAnimationDriver() override {
        clockKeeper_.stop();
        uninstall();
    }
    SteppedAnimationDriver(const SteppedAnimationDriver&) = delete;
    SteppedAnimationDriver& operator=(const SteppedAnimationDriver&) = delete;

    void step(qint64 milliseconds) {
        elapsed_ += milliseconds;
        advance();
    }
    [[nodiscard]] qint64 elapsed() const override { return elapsed_; }

private:
    class EndlessAnimation final : public QAbstractAnimation {
    public:
        [[nodiscard]] int duration() const override { return -1; }

    protected:
        void updateCurrentTime(int /*currentTime*/) override {}
    };

    qint64 elapsed_ = 0;
    EndlessAnimation clockKeeper_;
};

} // namespace kestrovane::test
