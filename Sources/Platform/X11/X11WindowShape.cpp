/*
 * Sets a Qt window's input and bounding shapes over Qt's X connection. apply() passes each kind to
 * setShape(), which clears the shape or replaces it with the region's rectangles, and then flushes
 * both requests.
 */
#include "Platform/X11/X11WindowShape.hpp"

#include "Platform/X11/QtX11Connection.hpp"

#include <QWindow>

#include <xcb/shape.h>

#include <vector>

namespace kestrovane::X11WindowShape {
namespace {

void setShape(xcb_connection_t* connection, xcb_window_t window, xcb_shape_kind_t kind,
              const std::optional<QRegion>& region) {
    if (!region) {
        // No mask: the shape is the window's own rectangle again.
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, kind, window, 0, 0, XCB_PIXMAP_NONE);
        return;
    }
    // A region that is present but empty sends zero rectangles and leaves an empty shape, unlike
    // no region, which restores the full window.
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(static_cast<std::size_t>(region->rectCount()));
    for (const QRect& rect : *region) {
        rectangles.push_back({static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
                              static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
}

} // namespace

void apply(const QWindow& window, const std::optional<QRegion>& region, Extent extent) {
    auto* connection = qtX11Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    setShape(connection, id, XCB_SHAPE_SK_INPUT, region);
    // With Extent::input the bounding shape is cleared, not left alone, so a window that was cut
    // down by an earlier call is drawn whole again.
    setShape(connection, id, XCB_SHAPE_SK_BOUNDING, extent == Extent::inputAndDrawing ? region : std::nullopt);
    xcb_flush(connection);
}

} // namespace kestrovane::X11WindowShape
