/*
 * Checks image dimensions against fixed limits and runs copied images through a processor on a
 * worker pool. `process` numbers the capture and queues a job; the job posts its result to the
 * main executor, where `deliver` hands it to the caller with a `done` callback. Calling `done`
 * runs `finish`, which removes the number, and the last removal starts the actions queued by
 * `whenIdle`. `tasks_` and `idleActions_` have no lock, so the methods belong on the main thread.
 */
#include "ClipboardFeature/ClipboardImageProcessing.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <utility>

namespace kestrovane {

bool ClipboardImageSourceBudget::admits(std::int64_t width, std::int64_t height) {
    // The side limits are tested first, which keeps the products small: 8'192 x 8'192 x 4 is about
    // 268 million, far inside 64 bits. An image of 8'192 x 3'072 has exactly 25'165'824 pixels and
    // passes; one more row is refused.
    return width > 0 && height > 0 && width <= maximumPixelsPerSide && height <= maximumPixelsPerSide &&
           width * height <= maximumPixelCount && width * height * 4 <= maximumDecodedBytes;
}

ClipboardImageProcessingCoordinator::ClipboardImageProcessingCoordinator(ClipboardImageProcessor processor,
                                                                         WorkerPool& pool, MainExecutor& main)
    : processor_(std::move(processor)), pool_(pool), main_(main) {}

ClipboardImageProcessingCoordinator::~ClipboardImageProcessingCoordinator() = default;

void ClipboardImageProcessingCoordinator::process(std::vector<std::uint8_t> data, std::optional<std::string> sourceURL,
                                                  ClipboardImageCaptureContext context, Completion onComplete) {
    assertMainThread();
    const auto task = nextTask_++;
    tasks_.insert(task);
    // The job holds only what it needs; the result comes back through a
    // completion that does nothing once the coordinator is gone.
    pool_.submit([processor = processor_, &main = main_, cancelled = cancelled_,
                  snapshot = ClipboardImageSnapshot{std::move(data), std::move(sourceURL)},
                  deliver = weakFactory_.bind(&ClipboardImageProcessingCoordinator::deliver, task, std::move(context),
                                              std::move(onComplete))] {
        auto payload = cancelled.isCancelled() ? std::nullopt : processor.process(snapshot);
        main.post([deliver, payload = std::move(payload)]() mutable { deliver(std::move(payload)); });
    });
}

void ClipboardImageProcessingCoordinator::deliver(std::uint64_t task, const ClipboardImageCaptureContext& context,
                                                  const Completion& onComplete,
                                                  std::optional<ClipboardImagePayload> payload) {
    // Without a payload `onComplete` is not called and no `done` is handed out, so the task has to
    // be closed here.
    if (!payload) {
        finish(task);
        return;
    }
    onComplete(std::move(*payload), context, weakFactory_.bind(&ClipboardImageProcessingCoordinator::finish, task));
}

void ClipboardImageProcessingCoordinator::finish(std::uint64_t task) {
    tasks_.erase(task);
    if (!tasks_.empty()) {
        return;
    }
    // The list is emptied before the actions run, so an action that calls `whenIdle` again does
    // not change the vector being walked.
    for (auto& action : std::exchange(idleActions_, {})) {
        action();
    }
}

std::size_t ClipboardImageProcessingCoordinator::pendingCount() const {
    return tasks_.size();
}

void ClipboardImageProcessingCoordinator::whenIdle(std::function<void()> action) {
    assertMainThread();
    if (tasks_.empty()) {
        action();
        return;
    }
    idleActions_.push_back(std::move(action));
}

} // namespace kestrovane
