#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/HTTP/ClipboardRemoteImagePreview.hpp"

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>

// Turns a downloaded image into a bounded PNG preview: the source's header is
// checked before a pixel is decoded, only a thumbnail is decoded, and every
// stage is measured against the budget. Raster formats only.
namespace kestrovane::ClipboardRemoteImagePreviewMaker {

// None for anything that is not a raster image within the budget, and once `token` is cancelled.
[[nodiscard]] std::optional<ClipboardRemoteImagePreviewPayload>
makePreview(std::span<const std::uint8_t> data, bool trimmingBorders, const ClipboardRemoteImagePreviewBudget& budget,
            const CancellationToken& token);

// Without the dark or transparent bars around a video thumbnail; unchanged when
// the bars are thin or cropping would keep too little. None when the image is
// past the preview budget.
[[nodiscard]] std::optional<QImage> trimmingBorders(const QImage& image,
                                                    const ClipboardRemoteImagePreviewBudget& budget);

} // namespace kestrovane::ClipboardRemoteImagePreviewMaker
