#pragma once

#include "Platform/Confetti/ConfettiFallbackSimulation.hpp"

#include <QElapsedTimer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrovane {

// Paints the confetti of the emitter view's `layers` where particles cannot render:
// the same pieces, colours and arcs, drawn with a painter frame by frame.
class ConfettiFallbackItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ConfettiFallback)
    Q_PROPERTY(QVariantList layers READ layers WRITE setLayers NOTIFY layersChanged)

public:
    explicit ConfettiFallbackItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QVariantList layers() const { return layers_; }
    void setLayers(const QVariantList& layers);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void layersChanged();

private:
    void tick();

    QVariantList layers_;
    std::optional<ConfettiFallbackSimulation> simulation_;
    QTimer frames_;
    QElapsedTimer clock_;
};

} // namespace kestrovane
