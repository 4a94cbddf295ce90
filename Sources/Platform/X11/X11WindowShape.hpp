#pragma once

#include <QRegion>

#include <optional>

class QWindow;

namespace kestrovane {

// Limits a window to a region of its own through the X Shape extension, over Qt's
// connection. Does nothing off X11.
namespace X11WindowShape {

enum class Extent {
    input,           // clicks outside the region reach the windows below
    inputAndDrawing, // and the window is drawn only inside it
};

// `region` is in the window's device pixels; none gives the whole window back. The
// window must have its native window (winId) already.
void apply(const QWindow& window, const std::optional<QRegion>& region, Extent extent);

} // namespace X11WindowShape
} // namespace kestrovane
