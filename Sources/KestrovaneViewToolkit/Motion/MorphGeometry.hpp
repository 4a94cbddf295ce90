#pragma once

#include <QRectF>

namespace kestrovane {

// One end of a morph: a frame and its corner radius.
struct MorphEnd {
    QRectF frame;
    double cornerRadius = 0;
};

// Where a morph stands: the frame and radius between its ends and how opaque each
// end's content is in the cross-fade.
struct MorphFrame {
    QRectF frame;
    double cornerRadius = 0;
    double sourceOpacity = 1;
    double destinationOpacity = 0;

    bool operator==(const MorphFrame&) const = default;
};

// `progress` 0 is the source, 1 the destination; a spring may carry it a little past
// either end, where the frame keeps going but sizes, radius and opacities stay in range.
[[nodiscard]] MorphFrame morphFrame(const MorphEnd& source, const MorphEnd& destination, double progress);

} // namespace kestrovane
