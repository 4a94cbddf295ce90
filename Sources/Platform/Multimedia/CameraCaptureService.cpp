/*
 * Runs the camera on two workers and reports to the main executor. A start configures and runs the
 * back-end, then opens a numbered stream. The frame worker thins and converts the incoming frames
 * and passes them to the session worker, whose active outlet delivers them on the main executor.
 * The stream id travels with frames and cancellations, so those queued for a replaced stream no
 * longer match and are dropped.
 */
#include "Platform/Multimedia/CameraCaptureService.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/Multimedia/CameraCaptureError.hpp"
#include "Platform/Multimedia/CameraFrameConversion.hpp"

#include <mutex>
#include <utility>

namespace kestrovane {

// Hands one stream's frames to its consumer on the main executor, keeping only
// the newest frame not yet delivered.
class CameraCaptureService::StreamOutlet : public std::enable_shared_from_this<StreamOutlet> {
public:
    StreamOutlet(CameraClient::FrameStream stream, MainExecutor& main) : stream_(std::move(stream)), main_(main) {}

    [[nodiscard]] bool isTerminated() const { return stream_.subscription.isCancelled(); }

    void yield(CameraFrame frame) {
        std::lock_guard lock(mutex_);
        // A filled waiting_ means a delivery is already posted, so the newer frame just takes its
        // place. If frames 7, 8 and 9 arrive before the main executor gets to it, one job runs and
        // delivers 9.
        const bool scheduled = waiting_.has_value();
        waiting_ = std::move(frame);
        if (!scheduled) {
            main_.post([self = shared_from_this()] { self->deliverWaiting(); });
        }
    }

    // The posted job holds the outlet itself, because finishActiveStream drops the service's
    // reference right after this call. A consumer that has already cancelled is not told of the
    // end.
    void finish() {
        main_.post([self = shared_from_this()] {
            if (!self->isTerminated()) {
                self->stream_.onEnd();
            }
        });
    }

private:
    void deliverWaiting() {
        std::optional<CameraFrame> frame;
        {
            // The lock covers just the exchange, so a slow onFrame does not hold up yield on the
            // session worker.
            std::lock_guard lock(mutex_);
            frame = std::exchange(waiting_, std::nullopt);
        }
        if (frame && !isTerminated()) {
            stream_.onFrame(*frame);
        }
    }

    const CameraClient::FrameStream stream_;
    MainExecutor& main_;
    std::mutex mutex_;
    std::optional<CameraFrame> waiting_;
};

CameraCaptureService::CameraCaptureService(Dependencies dependencies)
    : backend_(std::move(dependencies.backend)), sessionQueue_(dependencies.sessionQueue),
      frameQueue_(dependencies.frameQueue), main_(dependencies.main), clock_(dependencies.clock) {
    // These can be called from any thread, so they do no more than queue a job. They capture the
    // queue directly and the service weakly, which lets a late notification arrive without
    // touching a destroyed service.
    backend_->setNotifications({
        .runtimeError = [&queue = sessionQueue_,
                         job = weak_.bind(&CameraCaptureService::handleRuntimeError)] { queue.submit(job); },
        .interrupted = [&queue = sessionQueue_,
                        job = weak_.bind(&CameraCaptureService::handleInterruption)] { queue.submit(job); },
        .deviceDisconnected =
            [&queue = sessionQueue_, handle = weak_.bind(&CameraCaptureService::handleDeviceDisconnected)](
                const std::string& deviceID) { queue.submit([handle, deviceID] { handle(deviceID); }); },
    });
}

CameraCaptureService::~CameraCaptureService() {
    if (isConfigured_) {
        backend_->tearDown();
    }
}

void CameraCaptureService::startPreview(CameraClient::FrameStream stream,
                                        OnceCallable<void(CameraClient::Failure)> completion) {
    sessionQueue_.submit(weak_.bindOnce(&CameraCaptureService::start, std::move(stream), std::move(completion)));
}

void CameraCaptureService::stopPreview(OnceCallable<void()> completion) {
    sessionQueue_.submit(weak_.bindOnce(
        [](CameraCaptureService& service, OnceCallable<void()> completion) {
            service.finishActiveStream();
            service.stopIfRequested();
            service.main_.post(std::move(completion));
        },
        std::move(completion)));
}

void CameraCaptureService::capturePhoto(bool isMirrored, PhotoCompletion completion) {
    // Runs on the frame worker because lastFrame_ is used there without a lock.
    frameQueue_.submit(weak_.bindOnce(&CameraCaptureService::takePhoto, isMirrored, std::move(completion)));
}

void CameraCaptureService::takePhoto(bool isMirrored, PhotoCompletion completion) {
    QImage photo;
    if (lastFrame_.isValid()) {
        photo = CameraFrameConversion::photo(lastFrame_, isMirrored);
    }
    // Covers both cases: no frame received yet, and a frame that could not be turned into a
    // picture.
    if (photo.isNull()) {
        const CameraCaptureError error(CameraCaptureError::Kind::noFrameAvailable);
        main_.post([completion = std::move(completion), message = std::string(error.what())]() mutable {
            completion({}, message);
        });
        return;
    }
    main_.post(
        [completion = std::move(completion), photo = std::move(photo)]() mutable { completion(photo, std::nullopt); });
}

void CameraCaptureService::start(CameraClient::FrameStream stream,
                                 OnceCallable<void(CameraClient::Failure)> completion) {
    try {
        configureIfNeeded();
        isRunRequested_ = true;
        // A start while the camera runs leaves it running and just swaps the stream.
        if (!backend_->isRunning()) {
            backend_->startRunning();
        }
        // startRunning returns no result, so success is read from the state afterwards. On failure
        // the device is released as well, and the next start configures from the beginning.
        if (!backend_->isRunning()) {
            isRunRequested_ = false;
            backend_->stopRunning();
            unconfigure();
            throw CameraCaptureError(CameraCaptureError::Kind::cannotStartSession);
        }
    } catch (const CameraCaptureError& error) {
        main_.post([completion = std::move(completion), message = std::string(error.what())]() mutable {
            completion(message);
        });
        return;
    }
    // Posted before the stream is opened, so the success report is queued ahead of the stream's
    // first frame.
    main_.post([completion = std::move(completion)]() mutable { completion(std::nullopt); });
    makeFrameStream(std::move(stream));
}

void CameraCaptureService::configureIfNeeded() {
    if (isConfigured_) {
        return;
    }
    // The handler copies the frame into the job, as the reference may not outlast the camera's
    // call. If configure throws, isConfigured_ stays false and the next start tries again.
    configuredDeviceID_ =
        backend_->configure([&queue = frameQueue_, receive = weak_.bind(&CameraCaptureService::receiveFrame)](
                                const QVideoFrame& frame) { queue.submit([receive, frame] { receive(frame); }); });
    isConfigured_ = true;
}

void CameraCaptureService::makeFrameStream(CameraClient::FrameStream stream) {
    finishActiveStream();
    const auto id = ++lastStreamID_;
    // Copied out before the stream is moved into its outlet, as it is still needed below.
    const auto subscription = stream.subscription;
    activeStream_ = ActiveStream{id, std::make_shared<StreamOutlet>(std::move(stream), main_)};
    frameQueue_.submit(weak_.bind(&CameraCaptureService::beginProcessing, id));
    // The consumer leaving is heard on the main thread, where the service is destroyed.
    subscription.onCancel(weak_.bind([id](CameraCaptureService& service) {
        // Hops to the session worker, which owns activeStream_.
        service.sessionQueue_.submit(service.weak_.bind(&CameraCaptureService::handleStreamTermination, id));
    }));
}

void CameraCaptureService::finishActiveStream() {
    // Cleared first, so a second call finds no stream and does nothing.
    auto active = std::exchange(activeStream_, std::nullopt);
    if (!active) {
        return;
    }
    frameQueue_.submit(weak_.bind(&CameraCaptureService::endProcessing, active->id));
    active->outlet->finish();
}

void CameraCaptureService::stopIfRequested() {
    // Clearing the flag makes the stop happen once per requested run, however many paths lead
    // here.
    if (std::exchange(isRunRequested_, false)) {
        backend_->stopRunning();
    }
}

void CameraCaptureService::unconfigure() {
    if (std::exchange(isConfigured_, false)) {
        configuredDeviceID_.reset();
        backend_->tearDown();
    }
}

void CameraCaptureService::handleStreamTermination(std::uint64_t streamID) {
    // If stream 4 has replaced stream 3, a late cancellation of 3 must not stop the camera that
    // now feeds 4.
    if (activeStream_ && activeStream_->id == streamID) {
        finishActiveStream();
        stopIfRequested();
    }
}

void CameraCaptureService::deliverFrame(std::shared_ptr<const CameraImage> image, std::uint64_t sequence,
                                        std::uint64_t streamID) {
    if (!activeStream_ || activeStream_->id != streamID) {
        return;
    }
    // A frame can get here before the cancellation's own job does; that job then finds no matching
    // stream.
    if (activeStream_->outlet->isTerminated()) {
        finishActiveStream();
        stopIfRequested();
        return;
    }
    activeStream_->outlet->yield({std::move(image), sequence});
}

// Unlike an interruption, an error also gives up the configuration, so the next start opens the
// device anew.
void CameraCaptureService::handleRuntimeError() {
    finishActiveStream();
    stopIfRequested();
    unconfigure();
}

void CameraCaptureService::handleInterruption() {
    if (activeStream_ || isRunRequested_) {
        finishActiveStream();
        stopIfRequested();
    }
}

void CameraCaptureService::handleDeviceDisconnected(const std::string& deviceID) {
    // False after unconfigure too, since an empty optional equals no id.
    if (configuredDeviceID_ == deviceID) {
        handleRuntimeError();
    }
}

// Forgets the previous stream's frame and time, so a photo cannot show an old picture and the
// first new frame is not held to the old spacing.
void CameraCaptureService::beginProcessing(std::uint64_t streamID) {
    processingStreamID_ = streamID;
    lastFrameTime_.reset();
    lastFrame_ = {};
}

void CameraCaptureService::endProcessing(std::uint64_t streamID) {
    if (processingStreamID_ == streamID) {
        processingStreamID_.reset();
        lastFrameTime_.reset();
        lastFrame_ = {};
    }
}

void CameraCaptureService::receiveFrame(const QVideoFrame& frame) {
    // The camera may still deliver frames while no stream is being processed; they are dropped,
    // and photos have no source then.
    if (!processingStreamID_ || !frame.isValid()) {
        return;
    }
    // Every frame, shown or not, is the source of the next photo.
    lastFrame_ = frame;
    // A negative start time means the frame carries none; the monotonic clock stands in.
    const auto time =
        frame.startTime() >= 0
            ? std::chrono::microseconds(frame.startTime())
            : std::chrono::duration_cast<std::chrono::microseconds>(clock_.monotonicNow().time_since_epoch());
    // Spacing is measured from the last frame let through: of frames at 0, 40,000 and 80,000
    // microseconds, the second is skipped and the third passes.
    if (lastFrameTime_ && time - *lastFrameTime_ < minimumFrameSpacing) {
        return;
    }
    lastFrameTime_ = time;
    auto image = CameraFrameConversion::preview(frame);
    if (!image) {
        return;
    }
    // Counts converted previews and is not reset between streams, so numbers keep rising across
    // restarts.
    const auto sequence = ++frameSequence_;
    sessionQueue_.submit(
        weak_.bind(&CameraCaptureService::deliverFrame, std::move(image), sequence, *processingStreamID_));
}

} // namespace kestrovane
