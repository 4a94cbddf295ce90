/*
 * Moves the shader's time on with the window's frames, but only while the dots can be seen.
 * Changes to the item, its size or its window lead to applyPauseRule, which compares the rule's
 * answer with drawing_ and connects or disconnects advanceFrame when the two differ. Nothing draws
 * until componentComplete has set the clock.
 */
#include "KestrovaneViewToolkit/Loading/FluidDotsView.hpp"

#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"
#include "KestrovaneViewToolkit/Loading/FluidDotsPauseRule.hpp"

#include <QQuickWindow>

namespace kestrovane {
FluidDotsView::FluidDotsView(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void FluidDotsView::componentComplete() {
    QQuickItem::componentComplete();
    // A null clock_ also means "not ready": applyPauseRule then answers no, so changes that arrive
    // during construction start nothing, and advanceFrame can use the clock unchecked.
    clock_ = &LauncherViewEnvironment::of(*this).clock();
    startTime_ = clock_->monotonicNow();
    applyPauseRule();
}

QSizeF FluidDotsView::resolution() const {
    return fluidDotsResolution(size(), window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0);
}

void FluidDotsView::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    switch (change) {
    case ItemSceneChange:
        // The window is null when the item leaves its scene.
        observeWindow(data.window);
        break;
    case ItemParentHasChanged:
    case ItemVisibleHasChanged:
    case ItemOpacityHasChanged:
        applyPauseRule();
        break;
    default:
        break;
    }
}

void FluidDotsView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT resolutionChanged();
        applyPauseRule();
    }
}

bool FluidDotsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == observedWindow_ &&
        (event->type() == QEvent::Expose || event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // Exposure changes after the window's own handling; look once it is done.
        QMetaObject::invokeMethod(this, &FluidDotsView::applyPauseRule, Qt::QueuedConnection);
    }
    // The event is passed on, so the window still handles it.
    return QQuickItem::eventFilter(watched, event);
}

void FluidDotsView::observeWindow(QQuickWindow* window) {
    if (observedWindow_ != window) {
        if (observedWindow_) {
            observedWindow_->removeEventFilter(this);
            disconnect(observedWindow_, nullptr, this, nullptr);
        }
        observedWindow_ = window;
        if (window != nullptr) {
            window->installEventFilter(this);
            connect(window, &QWindow::visibleChanged, this, &FluidDotsView::applyPauseRule);
        }
        // The new window may have another pixel ratio, which changes the resolution even at the
        // same size.
        Q_EMIT resolutionChanged();
    }
    applyPauseRule();
}

void FluidDotsView::applyPauseRule() {
    const bool draw = clock_ != nullptr && fluidDotsDraw({
                                               parentItem() != nullptr,
                                               isVisible(),
                                               opacity(),
                                               size(),
                                               observedWindow_ && observedWindow_->isVisible(),
                                               observedWindow_ && observedWindow_->isExposed(),
                                           });
    // Stopping here when nothing changed also keeps advanceFrame from being connected twice, which
    // would count each frame double.
    if (draw == drawing_) {
        return;
    }
    drawing_ = draw;
    if (draw) {
        // The window can't be null here, since a missing one makes both window conditions false.
        frameConnection_ = connect(observedWindow_, &QQuickWindow::afterAnimating, this, &FluidDotsView::advanceFrame);
        // An idle window may render nothing by itself, so the first frame has to be asked for.
        observedWindow_->update();
    } else {
        disconnect(frameConnection_);
    }
    Q_EMIT drawingChanged();
}

void FluidDotsView::advanceFrame() {
    // Time is measured from the start, not summed per frame, so a pause counts too: paused at 5 s
    // for 10 s, the dots go on from 15 s.
    seconds_ = std::chrono::duration<qreal>(clock_->monotonicNow() - startTime_).count();
    ++frameUpdates_;
    Q_EMIT frameAdvanced();
    // The new time changes the shader's input, which asks the window for the next frame.
}

} // namespace kestrovane
