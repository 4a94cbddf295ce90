#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrovane {

// The limits a remote image preview is held to at every stage: the download,
// the source's declared size, the decoded thumbnail and the PNG.
struct ClipboardRemoteImagePreviewBudget {
    // Largest download, announced or received.
    std::int64_t maximumEncodedSourceBytes = 12'582'912;
    // Largest source width or height.
    std::int64_t maximumSourcePixelDimension = 8'192;
    std::int64_t maximumSourcePixelCount = 25'165'824;
    // Source width x height x 4.
    std::int64_t maximumSourceDecodedBytes = 100'663'296;
    // Longest side of the preview.
    std::int64_t previewPixelDimension = 2'048;
    std::int64_t maximumPreviewPixelCount = 4'194'304;
    // Preview width x height x 4, and its bytes per row x height.
    std::int64_t maximumPreviewDecodedBytes = 16'777'216;
    // Largest PNG accepted.
    std::int64_t maximumPreviewEncodedBytes = 20'971'520;

    bool operator==(const ClipboardRemoteImagePreviewBudget&) const = default;
};

// A remote image shrunk to a preview: PNG bytes and their size in pixels.
struct ClipboardRemoteImagePreviewPayload {
    std::vector<std::uint8_t> data;
    std::optional<std::int64_t> pixelWidth;
    std::optional<std::int64_t> pixelHeight;

    bool operator==(const ClipboardRemoteImagePreviewPayload&) const = default;
};

} // namespace kestrovane
