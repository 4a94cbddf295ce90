/*
 * Runs each timed animation on its own QVariantAnimation going from 0 to 1, passing every eased
 * value to the step. The returned token is the caller's only handle on it: cancelling stops the
 * animation and suppresses the completion.
 */
#include "Platform/Shell/Panel/PanelAnimationClient.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <QEasingCurve>
#include <QPointF>
#include <QPointer>
#include <QVariantAnimation>

namespace kestrovane {

PanelAnimationClient PanelAnimationClient::live() {
    return {[](std::chrono::milliseconds duration, CubicBezier easing, Step step, OnceCallable<void()> completion) {
        CancellationToken token;
        QPointer<QVariantAnimation> animation = new QVariantAnimation;
        animation->setDuration(static_cast<int>(duration.count()));
        QEasingCurve curve(QEasingCurve::BezierSpline);
        // The last point must be (1, 1), because Qt's spline curves have to end there.
        curve.addCubicBezierSegment(QPointF(easing.x1, easing.y1), QPointF(easing.x2, easing.y2), QPointF(1, 1));
        animation->setEasingCurve(curve);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        QObject::connect(animation, &QVariantAnimation::valueChanged,
                         [step](const QVariant& value) { step(value.toDouble()); });
        QObject::connect(animation, &QVariantAnimation::finished,
                         [token, completion = std::move(completion)]() mutable {
                             if (!token.isCancelled()) {
                                 completion();
                             }
                         });
        // The pointer is weak because a finished animation deletes itself, and the token may be
        // cancelled after that.
        token.onCancel([animation] {
            if (animation) {
                animation->stop(); // deletes it; the cancelled token keeps the completion from running
            }
        });
        // The animation has no parent, so this policy is what frees it, whether it ends by itself
        // or is stopped.
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return token;
    }};
}

} // namespace kestrovane
