#pragma once

#include <QAnimationDriver>

namespace kestrovane::test {

// Qt's animation clock, moved by hand: the views' animations advance only when the test
// steps them, so every state comes in the same frames on every run, however busy the
// machine is. Installed for as long as it lives.
class SteppedAnimationDriver : public QAnimationDriver {
public:
    SteppedAnimationDriver() { install(); }
    ~SteppedAnimationDriver() override { uninstall(); }
    SteppedAnimationDriver(const SteppedAnimationDriver&) = delete;
    SteppedAnimationDriver& operator=(const SteppedAnimationDriver&) = delete;

    void step(qint64 milliseconds) {
        elapsed_ += milliseconds;
        advance();
    }
    [[nodiscard]] qint64 elapsed() const override { return elapsed_; }

private:
    qint64 elapsed_ = 0;
};

} // namespace kestrovane::test
