#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

namespace kestrovane {

// The heads-up display's geometry at the Qt boundary; both sides use desktop coordinates.
[[nodiscard]] inline ScreenRect hudRect(const QRect& rect) {
    return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
            static_cast<double>(rect.height())};
}

[[nodiscard]] inline QPointF qtPoint(const ScreenPoint& point) {
    return {point.x, point.y};
}

[[nodiscard]] inline QRectF qtRect(const ScreenRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

[[nodiscard]] inline QSizeF qtSize(const ScreenSize& size) {
    return {size.width, size.height};
}

} // namespace kestrovane
