#pragma once

namespace kestrovane {

// A measured frame of the launcher's views, in points.
struct SceneRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] double minY() const { return y; }
    [[nodiscard]] double maxY() const { return y + height; }
    // A view that is not laid out yet reports a zero-sized frame.
    [[nodiscard]] bool isEmpty() const { return width == 0 || height == 0; }

    bool operator==(const SceneRect&) const = default;
};

// A size of the launcher's views, in points.
struct SceneSize {
    double width = 0;
    double height = 0;

    bool operator==(const SceneSize&) const = default;
};

} // namespace kestrovane
