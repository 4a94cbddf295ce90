/*
 * Places a companion panel beside a window and computes the arrow that leads from it to a target.
 * The main path is callout: it turns the anchor's rectangles to y-up, finds the screen holding the
 * target, has companionFrame place the panel there and encloses panel and halo in one overlay. The
 * arrow is computed separately, from two rectangles in the same coordinates.
 */
#include "OnboardingFeature/ShortcutSettingsCalloutGeometry.hpp"

#include "OnboardingFeature/ShortcutSettingsReading.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestrovane::ShortcutSettingsCalloutGeometry {

ScreenRect flipped(const ScreenRect& rect, double top) {
    // The old maxY edge becomes the new lowest y: with top 1080, a rectangle at y 20 and 50 high
    // has maxY 70 and lands at y 1010.
    return {rect.minX(), top - rect.maxY(), rect.width, rect.height};
}

ScreenRect companionFrame(const ScreenRect& window, const ScreenRect& target, double width, double height,
                          const ScreenRect& visibleFrame) {
    const std::array<ScreenRect, 4> candidates{{
        {window.maxX() + companionGap, window.midY() - height / 2, width, height},
        {window.minX() - width - companionGap, window.midY() - height / 2, width, height},
        {window.midX() - width / 2, window.maxY() + companionGap, width, height},
        {window.midX() - width / 2, window.minY() - height - companionGap, width, height},
    }};
    for (const auto& candidate : candidates) {
        if (visibleFrame.contains(candidate)) {
            return candidate;
        }
    }
    const auto covered = target.inflated(coverTestInflation);
    std::optional<ScreenRect> best;
    double bestScore = 0;
    for (const auto& candidate : candidates) {
        // max after min: a companion larger than the frame ends at its lower-left corner.
        const ScreenRect moved{std::max(visibleFrame.minX(), std::min(visibleFrame.maxX() - width, candidate.x)),
                               std::max(visibleFrame.minY(), std::min(visibleFrame.maxY() - height, candidate.y)),
                               width, height};
        // The penalty is far larger than the area of a panel that fits a screen, so a place clear
        // of the target beats one on it and overlap decides the rest. The strict comparison keeps
        // the earlier candidate on a tie.
        const double score = moved.intersectionArea(window) + (moved.intersects(covered) ? coverPenalty : 0);
        if (!best || score < bestScore) {
            best = moved;
            bestScore = score;
        }
    }
    return *best;
}

ScreenPoint edgePoint(const ScreenRect& rect, const ScreenPoint& point) {
    const double dx = point.x - rect.midX();
    const double dy = point.y - rect.midY();
    // Offsets are weighed against the side lengths: in a 400 by 100 rectangle, dx 100 and dy 50
    // give 0.25 and 0.5, so the top side wins. The floor of 1 avoids dividing by zero.
    if (std::abs(dx) / std::max(1.0, rect.width) > std::abs(dy) / std::max(1.0, rect.height)) {
        return {dx >= 0 ? rect.maxX() : rect.minX(), rect.midY()};
    }
    return {rect.midX(), dy >= 0 ? rect.maxY() : rect.minY()};
}

Arrow arrow(const ScreenRect& companion, const ScreenRect& target) {
    const auto start = edgePoint(companion, target.centre());
    const auto end = edgePoint(target, start);
    const double angle = std::atan2(end.y - start.y, end.x - start.x);
    const double spread = arrowHeadDegrees * std::numbers::pi / 180;
    // Each stroke runs back from the tip: for an arrow pointing right, they finish about 11.3 to
    // its left and 6.5 above or below.
    const auto head = [&](double side) {
        return ScreenPoint{end.x - arrowHeadLength * std::cos(angle + side),
                           end.y - arrowHeadLength * std::sin(angle + side)};
    };
    return {start, end, head(-spread), head(spread)};
}

std::optional<Callout> callout(const ShortcutSettingsAnchor& anchor, const std::vector<Screen>& screens, double top,
                               double companionWidth, double companionHeight) {
    const auto window = flipped(anchor.window, top);
    const auto target = flipped(anchor.target, top);
    const auto screen = std::ranges::find_if(
        screens, [centre = target.centre()](const Screen& candidate) { return candidate.frame.contains(centre); });
    if (screen == screens.end()) {
        return std::nullopt;
    }
    const auto companion = companionFrame(window, target, companionWidth, companionHeight, screen->visibleFrame);
    const auto halo = target.inflated(haloInflation);
    const auto overlay = companion.united(halo).inflated(overlayMargin);
    // Subtracting the overlay's origin gives local coordinates: with the overlay at (500, 300), a
    // companion at (520, 320) becomes (20, 20).
    return Callout{companion, overlay, companion.offset(-overlay.minX(), -overlay.minY()),
                   halo.offset(-overlay.minX(), -overlay.minY())};
}

} // namespace kestrovane::ShortcutSettingsCalloutGeometry
