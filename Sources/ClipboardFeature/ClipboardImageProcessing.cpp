#include "ClipboardFeature/ClipboardImageProcessing.hpp"

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/WorkerPool.hpp"

#include <set>
#include <utility>

namespace kestrovane {

bool ClipboardImageSourceBudget::admits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= maximumPixelsPerSide && height <= maximumPixelsPerSide &&
           width * height <= maximumPixelCount && width * height * 4 <= maximumDecodedBytes;
}

// Touched on the main thread only; pool jobs hold nothing of it.
struct ClipboardImageProcessingCoordinator::State {
    State(ClipboardImageProcessor processor, WorkerPool& pool, MainExecutor& main)
        : processor(std::move(processor)), pool(pool), main(main) {}

    ClipboardImageProcessor processor;
    WorkerPool& pool;
    MainExecutor& main;
    std::uint64_t nextTask = 0;
    std::set<std::uint64_t> tasks;
    std::vector<std::function<void()>> idleActions;
    CancellationToken cancelled;

    void finish(std::uint64_t task) {
        tasks.erase(task);
        if (!tasks.empty()) {
            return;
        }
        for (auto& action : std::exchange(idleActions, {})) {
            action();
        }
    }
};

ClipboardImageProcessingCoordinator::ClipboardImageProcessingCoordinator(ClipboardImageProcessor processor,
                                                                         WorkerPool& pool, MainExecutor& main)
    : state_(std::make_shared<State>(std::move(processor), pool, main)), lifetime_(state_->cancelled) {}

ClipboardImageProcessingCoordinator::~ClipboardImageProcessingCoordinator() = default;

void ClipboardImageProcessingCoordinator::process(std::vector<std::uint8_t> data, std::optional<std::string> sourceURL,
                                                  ClipboardImageCaptureContext context, Completion onComplete) {
    const auto task = state_->nextTask++;
    state_->tasks.insert(task);
    state_->pool.submit([processor = state_->processor, &main = state_->main, cancelled = state_->cancelled,
                         weak = std::weak_ptr<State>(state_), task,
                         snapshot = ClipboardImageSnapshot{std::move(data), std::move(sourceURL)},
                         context = std::move(context), onComplete = std::move(onComplete)]() mutable {
        auto payload = cancelled.isCancelled() ? std::nullopt : processor.process(snapshot);
        main.post([cancelled, weak, task, payload = std::move(payload), context = std::move(context),
                   onComplete = std::move(onComplete)]() mutable {
            const auto state = weak.lock();
            if (!state || cancelled.isCancelled()) {
                return;
            }
            if (!payload) {
                state->finish(task);
                return;
            }
            onComplete(std::move(*payload), std::move(context), [weak, task] {
                if (const auto owner = weak.lock()) {
                    owner->finish(task);
                }
            });
        });
    });
}

std::size_t ClipboardImageProcessingCoordinator::pendingCount() const {
    return state_->tasks.size();
}

void ClipboardImageProcessingCoordinator::whenIdle(std::function<void()> action) {
    if (state_->tasks.empty()) {
        action();
        return;
    }
    state_->idleActions.push_back(std::move(action));
}

} // namespace kestrovane
