#pragma once

#include "CameraFeature/CameraFrame.hpp"

#include <memory>

class QImage;
class QVideoFrame;

namespace kestrovane {

// Camera frames as the preview and the clipboard take them. Run on the frame
// worker, never on the UI thread.
namespace CameraFrameConversion {

// Previews are no larger than this on their longest side.
inline constexpr int previewLongestSide = 1280;

// The frame's picture scaled down to preview size, in the views' pixel layout;
// null when the frame has no picture.
[[nodiscard]] std::shared_ptr<const CameraImage> preview(const QVideoFrame& frame);
[[nodiscard]] std::shared_ptr<const CameraImage> preview(const QImage& picture);
// The full-size picture, flipped left to right when `isMirrored`; null when the
// frame has no picture.
[[nodiscard]] QImage photo(const QVideoFrame& frame, bool isMirrored);

} // namespace CameraFrameConversion
} // namespace kestrovane
