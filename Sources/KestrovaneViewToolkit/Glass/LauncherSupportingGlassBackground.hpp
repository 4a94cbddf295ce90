#pragma once

#include "KestrovaneViewToolkit/Glass/GlassChromeItem.hpp"

namespace kestrovane {

// The darkening glass behind a result surface: a fixed top-to-bottom gradient in the shape.
// The base is named with its namespace so the QML type registrar links the two types.
class LauncherSupportingGlassBackground : public kestrovane::GlassChromeItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using GlassChromeItem::GlassChromeItem;

protected:
    [[nodiscard]] std::vector<Shadow> shadows() const override { return {}; }
    void paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) override;
};

} // namespace kestrovane
