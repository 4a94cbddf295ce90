/*
 * Runs a spring on Qt's animation clock. setTarget either jumps or retargets the motion,
 * startOrStop then runs the ticker as long as there is movement left, and each tick comes back
 * through advance, which stops the ticker once the motion settles. Before completion and under
 * reduced motion, targets are jumped to and the ticker stays still.
 */
#include "KestrovaneViewToolkit/Motion/LauncherSpring.hpp"

#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"

#include <QAbstractAnimation>

namespace kestrovane {

class LauncherSpring::FrameTicker final : public QAbstractAnimation {
public:
    explicit FrameTicker(LauncherSpring& spring) : spring_(spring) {}

    // A duration of -1 lets the animation run until it is stopped.
    [[nodiscard]] int duration() const override { return -1; }

protected:
    void updateCurrentTime(int milliseconds) override {
        // Qt passes the total time since the start, while the spring needs steps: 16 then 33 gives
        // 16 and 17.
        const int elapsed = milliseconds - last_;
        last_ = milliseconds;
        spring_.advance(std::chrono::milliseconds(elapsed));
    }

    void updateState(State newState, State) override {
        if (newState == Running) {
            // Each start counts from zero again; an old total would make the first step negative.
            last_ = 0;
        }
    }

private:
    LauncherSpring& spring_;
    int last_ = 0;
};

LauncherSpring::LauncherSpring(QObject* parent) : QObject(parent), ticker_(std::make_unique<FrameTicker>(*this)) {}

// Defined here because the unique_ptr needs the complete FrameTicker to delete it.
LauncherSpring::~LauncherSpring() = default;

void LauncherSpring::componentComplete() {
    complete_ = true;
    environment_ = &LauncherViewEnvironment::of(*this);
    connect(environment_, &LauncherViewEnvironment::reducesMotionChanged, this, [this] {
        if (jumpsToTargets()) {
            // Setting the same target again ends a movement under way as soon as reduced motion is
            // turned on.
            setTarget(target());
        }
    });
    motion_.jump(motion_.target());
    Q_EMIT valueChanged();
}

bool LauncherSpring::jumpsToTargets() const {
    return !complete_ || (environment_ != nullptr && environment_->reducesMotion());
}

bool LauncherSpring::running() const {
    return ticker_->state() == QAbstractAnimation::Running;
}

void LauncherSpring::setTarget(qreal target) {
    // Compared first, as both branches below overwrite the old target.
    const bool changed = target != motion_.target();
    if (jumpsToTargets()) {
        motion_.jump(target);
        Q_EMIT valueChanged();
    } else {
        motion_.retarget(target);
    }
    if (changed) {
        Q_EMIT targetChanged();
    }
    startOrStop();
}

void LauncherSpring::setResponse(qreal response) {
    if (response != motion_.parameters().response) {
        motion_.setParameters({response, motion_.parameters().dampingFraction});
        Q_EMIT parametersChanged();
    }
}

void LauncherSpring::setDampingFraction(qreal fraction) {
    if (fraction != motion_.parameters().dampingFraction) {
        motion_.setParameters({motion_.parameters().response, fraction});
        Q_EMIT parametersChanged();
    }
}

void LauncherSpring::advance(std::chrono::duration<double> elapsed) {
    motion_.advance(elapsed);
    if (motion_.isSettled()) {
        // Ends the movement on the target itself, not merely close to it.
        motion_.jump(motion_.target());
    }
    Q_EMIT valueChanged();
    startOrStop();
}

void LauncherSpring::startOrStop() {
    const bool wasRunning = running();
    if (motion_.isSettled() || jumpsToTargets()) {
        ticker_->stop();
    } else if (!wasRunning) {
        ticker_->start();
    }
    // Comparing the state before and after announces only real changes, not each frame.
    if (wasRunning != running()) {
        Q_EMIT runningChanged();
    }
}

} // namespace kestrovane
