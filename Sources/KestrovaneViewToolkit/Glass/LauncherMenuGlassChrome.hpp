#pragma once

#include "KestrovaneViewToolkit/Glass/GlassChromeItem.hpp"

namespace kestrovane {

// The chrome of a menu button (a capsule) or an open menu (a rounded rectangle): the
// menu fill, a hairline bright at the top, an inner border and the caller's shadow.
// The base is named with its namespace so the QML type registrar links the two types.
class LauncherMenuGlassChrome : public kestrovane::GlassChromeItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using GlassChromeItem::GlassChromeItem;

protected:
    void paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) override;
};

} // namespace kestrovane
