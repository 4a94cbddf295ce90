#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The fluid dots at rest, painted, for renderers that run no shaders: the same three
// glowing dots the shader moves, held still.
class FluidDotsStillCluster : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FluidDotsStillCluster(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
};

} // namespace kestrovane
