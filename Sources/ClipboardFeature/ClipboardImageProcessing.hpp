#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// Taken when an image is copied; the epoch lets the service drop results that a
// clear of the history made stale.
struct ClipboardImageCaptureContext {
    std::optional<ClipboardSourceApplication> sourceApplication;
    WallTime copiedAt;
    std::uint64_t mutationEpoch = 0;

    bool operator==(const ClipboardImageCaptureContext&) const = default;
};

struct ClipboardImageSnapshot {
    std::vector<std::uint8_t> data;
    std::optional<std::string> sourceURL;
};

// A copied image normalised to PNG; `imageHash` is the SHA-256 of those bytes.
struct ClipboardImagePayload {
    std::vector<std::uint8_t> data;
    std::string imageHash;
    std::optional<std::string> sourceURL;
    std::optional<std::int64_t> pixelWidth;
    std::optional<std::int64_t> pixelHeight;

    bool operator==(const ClipboardImagePayload&) const = default;
};

// The largest copied image decoded: its header's size is checked before a
// single pixel is, so a huge image leaves no entry instead of exhausting memory.
namespace ClipboardImageSourceBudget {
inline constexpr std::int64_t maximumPixelsPerSide = 8'192;
inline constexpr std::int64_t maximumPixelCount = 25'165'824;
// Width x height x 4 bytes.
inline constexpr std::int64_t maximumDecodedBytes = 100'663'296;

[[nodiscard]] bool admits(std::int64_t width, std::int64_t height);
} // namespace ClipboardImageSourceBudget

// Decodes, re-encodes and fingerprints one image; none when the bytes are not a
// usable image. Safe to call from any thread.
struct ClipboardImageProcessor {
    std::function<std::optional<ClipboardImagePayload>(const ClipboardImageSnapshot&)> process;
};

// Runs one processing job per copied image on the worker pool and delivers the
// result on the main executor. A capture counts as pending until its delivery
// has called `done`, so termination can wait for every image copied before it.
// Destroying the coordinator cancels what has not been delivered.
class ClipboardImageProcessingCoordinator {
public:
    using Completion =
        std::function<void(ClipboardImagePayload, ClipboardImageCaptureContext, OnceCallable<void()> done)>;

    ClipboardImageProcessingCoordinator(ClipboardImageProcessor processor, WorkerPool& pool, MainExecutor& main);
    ~ClipboardImageProcessingCoordinator();
    ClipboardImageProcessingCoordinator(const ClipboardImageProcessingCoordinator&) = delete;
    ClipboardImageProcessingCoordinator& operator=(const ClipboardImageProcessingCoordinator&) = delete;

    void process(std::vector<std::uint8_t> data, std::optional<std::string> sourceURL,
                 ClipboardImageCaptureContext context, Completion onComplete);

    [[nodiscard]] std::size_t pendingCount() const;
    // Runs `action` on the main thread once nothing is pending (at once when
    // nothing is).
    void whenIdle(std::function<void()> action);

private:
    void deliver(std::uint64_t task, const ClipboardImageCaptureContext& context, const Completion& onComplete,
                 std::optional<ClipboardImagePayload> payload);
    void finish(std::uint64_t task);

    ClipboardImageProcessor processor_;
    WorkerPool& pool_;
    MainExecutor& main_;
    std::uint64_t nextTask_ = 0;
    std::set<std::uint64_t> tasks_;
    std::vector<std::function<void()>> idleActions_;
    // Cancelled when the coordinator goes, so jobs not yet started skip the work.
    CancellationToken cancelled_;
    ScopedCancellation lifetime_{cancelled_};
    WeakReferenceFactory<ClipboardImageProcessingCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
