#pragma once

namespace kestrovane {

// Places and sizes of the heads-up display, in desktop coordinates: points, origin at
// the top left, y downwards, as Qt lays out screens. The windows convert at the Qt boundary.
struct KestrovaneHUDPoint {
    double x = 0;
    double y = 0;

    bool operator==(const KestrovaneHUDPoint&) const = default;
};

struct KestrovaneHUDSize {
    double width = 0;
    double height = 0;

    bool operator==(const KestrovaneHUDSize&) const = default;
};

struct KestrovaneHUDRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] double left() const { return x; }
    [[nodiscard]] double top() const { return y; }
    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] KestrovaneHUDPoint centre() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] KestrovaneHUDSize size() const { return {width, height}; }
    // Without width or height; a tray that does not say where its icon is reports one.
    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
    // Grown by `margin` on every side.
    [[nodiscard]] KestrovaneHUDRect outset(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    bool operator==(const KestrovaneHUDRect&) const = default;
};

} // namespace kestrovane
