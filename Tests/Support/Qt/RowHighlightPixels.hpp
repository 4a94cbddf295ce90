#pragma once

#include <QImage>
#include <QRectF>

class QQuickItem;

namespace kestrovane::test {

// The pixels of a grabbed picture that `region`, in the window's points, covers.
[[nodiscard]] QRect picturePixels(const QImage& picture, const QRectF& region);

// The mean grey level of `region` (in the window's points) of a grabbed picture.
[[nodiscard]] double meanLuminance(const QImage& picture, const QRectF& region);

// A patch of a row's ground left of its icon, in the window's points: where its
// highlight shows and nothing else is drawn.
[[nodiscard]] QRectF rowGround(const QQuickItem& row);

// How much lighter a row's ground is than the list's ground just beside the row, in
// grey levels: the highlight behind it as the user sees it.
[[nodiscard]] double rowGroundLift(const QQuickItem& row, const QImage& picture);

// The lift from which a row reads as the highlighted one.
inline constexpr double highlightedRowLift = 8;

} // namespace kestrovane::test
