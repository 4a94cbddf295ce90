/*
 * Takes remote preview decoding off the calling thread: the returned record only queues a job on
 * the pool, and that job makes the preview and hands it to the completion.
 */
#include "Platform/Clipboard/ClipboardRemoteImagePreviewPlatform.hpp"

#include "KestrovaneImages/ClipboardRemoteImagePreviewMaker.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"

namespace kestrovane {

ClipboardRemoteImagePreviewRendering ClipboardRemoteImagePreviewPlatform::rendering(WorkerPool& pool) {
    return {[&pool](std::vector<std::uint8_t> data, bool trimmingBorders, ClipboardRemoteImagePreviewBudget budget,
                    CancellationToken token, ClipboardRemoteImagePreviewRendering::Completion completion) {
        // Decoding can take a while; the HTTP client's thread must not wait on it.
        pool.submit(
            [data = std::move(data), trimmingBorders, budget, token, completion = std::move(completion)]() mutable {
                // The job owns the image bytes, moved in through both lambdas, so they stay valid
                // after the submitting call has returned.
                completion(ClipboardRemoteImagePreviewMaker::makePreview(data, trimmingBorders, budget, token));
            });
    }};
}

} // namespace kestrovane
