#pragma once

#include "ClipboardFeature/ClipboardRemoteImagePreviewLoader.hpp"

namespace kestrovane {

class WorkerPool;

struct ClipboardRemoteImagePreviewPlatform {
    // Previews made by Qt's image codecs on `pool`, which must outlive every use
    // of the record; the completion runs on the pool.
    [[nodiscard]] static ClipboardRemoteImagePreviewRendering rendering(WorkerPool& pool);
};

} // namespace kestrovane
