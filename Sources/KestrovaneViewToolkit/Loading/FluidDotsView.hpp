#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

class QQuickWindow;

namespace kestrovane {

// The host of the fluid dots shader. It keeps the shader's inputs (the size in pixels
// and the seconds since it was made, on the environment's clock) and moves them on
// each frame of its window, but only while the dots can be seen; otherwise it asks
// for no frames at all.
class FluidDotsView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF resolution READ resolution NOTIFY resolutionChanged)
    Q_PROPERTY(qreal seconds READ seconds NOTIFY frameAdvanced)
    Q_PROPERTY(bool drawing READ drawing NOTIFY drawingChanged)

public:
    explicit FluidDotsView(QQuickItem* parent = nullptr);

    [[nodiscard]] QSizeF resolution() const;
    [[nodiscard]] qreal seconds() const { return seconds_; }
    [[nodiscard]] bool drawing() const { return drawing_; }
    [[nodiscard]] std::uint64_t frameUpdateCount() const { return frameUpdates_; }

Q_SIGNALS:
    void resolutionChanged();
    void frameAdvanced();
    void drawingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void observeWindow(QQuickWindow* window);
    void applyPauseRule();
    void advanceFrame();

    const Clock* clock_ = nullptr;
    MonotonicTime startTime_;
    QPointer<QQuickWindow> observedWindow_;
    QMetaObject::Connection frameConnection_;
    qreal seconds_ = 0;
    bool drawing_ = false;
    std::uint64_t frameUpdates_ = 0;
};

} // namespace kestrovane
