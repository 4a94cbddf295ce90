/*
 * Pins the geometry of an eight-sided camera shutter with precomputed coordinates.
 * aperturePoints() gives the corners of the opening for a rectangle and a progress, and
 * seamSegments() gives the lines from those corners to the edge of the rectangle. The cases cover
 * closed, half open, fully open and out-of-range progress.
 */
#include "LauncherFeature/Camera/LauncherCameraShutterGeometry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrovane {
namespace {

using namespace LauncherCameraShutterGeometry;

// The expected coordinates are rounded to two decimals, hence the tolerance of 0.01.
void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
}

TEST(LauncherCameraShutterGeometryTest, HalfOpenApertureAndSeamsOfAWideRectangle) {
    const SceneRect rect{0, 0, 200, 100};
    const std::vector<Point> vertices = {{89.02, 23.48},  {110.98, 23.48}, {126.52, 39.02}, {126.52, 60.98},
                                         {110.98, 76.52}, {89.02, 76.52},  {73.48, 60.98},  {73.48, 39.02}};
    // Seam i prolongs the side that runs from vertex i+1 to vertex i until it meets the rectangle.
    // Seam 1 leaves (110.98, 23.48) up and to the left, and reaches the top edge after 23.48 in
    // both directions, at (87.5, 0).
    const std::vector<Point> seamEnds = {{0, 23.48},   {87.5, 0},    {126.52, 0},  {187.5, 0},
                                         {200, 76.52}, {112.5, 100}, {73.48, 100}, {12.5, 100}};
    const auto points = aperturePoints(rect, 0.5);
    const auto seams = seamSegments(rect, 0.5);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        expectNear(points[i], vertices[i]);
        EXPECT_EQ(seams[i].start, points[i]);
        expectNear(seams[i].end, seamEnds[i]);
    }
}

TEST(LauncherCameraShutterGeometryTest, InnerRadiusAtFullAndHalfProgress) {
    struct Case {
        SceneRect rect;
        double progress;
        double radius;
        double halfSide;
    };
    // The radius is measured from the centre to a side. For 200 by 100 at full progress it is (200
    // + 100) / (2 * sqrt 2) = 106.07. Half progress gives a quarter of that, 26.52, so the opening
    // grows with the square of the progress. Half a side is the radius times tan 22.5°, here
    // 10.98. Moving the rectangle moves the centre and nothing else.
    const std::vector<Case> cases = {
        {{0, 0, 100, 100}, 1, 70.71, 29.29},
        {{0, 0, 200, 100}, 1, 106.07, 43.93},
        {{0, 0, 200, 100}, 0.5, 26.52, 10.98},
        {{10, 20, 200, 100}, 0.5, 26.52, 10.98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const auto points = aperturePoints(c.rect, c.progress);
        const double cx = c.rect.x + c.rect.width / 2;
        const double cy = c.rect.y + c.rect.height / 2;
        expectNear(points[0], {cx - c.halfSide, cy - c.radius});
        expectNear(points[3], {cx + c.radius, cy + c.halfSide});
    }
}

TEST(LauncherCameraShutterGeometryTest, OpenSquareOctagonPassesThroughTheCorners) {
    const auto points = aperturePoints({0, 0, 100, 100}, 1);
    // The diagonal side from vertex 1 to vertex 2 meets the corner (100, 0): x - y = 100.
    for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{{points[1], points[2]}}) {
        EXPECT_NEAR(a.x - a.y, 100, 1e-9);
        EXPECT_NEAR(b.x - b.y, 100, 1e-9);
    }
}

TEST(LauncherCameraShutterGeometryTest, ProgressIsClampedAndClosedSeamsRunFromTheCentre) {
    const SceneRect rect{0, 0, 200, 100};
    EXPECT_EQ(aperturePoints(rect, -0.3), aperturePoints(rect, 0));
    EXPECT_EQ(aperturePoints(rect, 1.7), aperturePoints(rect, 1));
    for (const auto& point : aperturePoints(rect, 0)) {
        EXPECT_EQ(point, (Point{100, 50}));
    }
    // When closed, the eight corners coincide in the centre and the sides have no length, yet the
    // seams must keep the directions they have when open.
    const std::vector<Point> ends = {{0, 50},   {50, 0},    {100, 0},   {150, 0},
                                     {200, 50}, {150, 100}, {100, 100}, {50, 100}};
    const auto seams = seamSegments(rect, 0);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        expectNear(seams[i].end, ends[i]);
    }
}

} // namespace
} // namespace kestrovane
