#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The camera shutter's blades at one opening progress: the cover with its
// octagonal aperture, and the seams between blades drawn on the cover only.
class LauncherCameraShutterShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)

public:
    explicit LauncherCameraShutterShape(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal progress() const { return progress_; }
    void setProgress(qreal progress);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void progressChanged();

private:
    qreal progress_ = 0;
};

} // namespace kestrovane
