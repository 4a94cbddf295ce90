#pragma once

#include "CameraFeature/CameraClient.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Multimedia/CameraCaptureSessionBackend.hpp"

#include <QImage>
#include <QVideoFrame>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class Clock;
class MainExecutor;
class WorkerPool;

// The live camera behind the camera client. Configuration, starts, stops, stream
// bookkeeping and the camera's notifications run on the session worker; frames are
// converted and photos taken on the frame worker; completions and stream handlers
// run on the main executor. Previews come at most 15 a second of the frames' own
// time, no larger than 1280 pixels, and a slow consumer only ever finds the newest
// frame waiting. A job still queued when the service is destroyed does nothing; the
// workers must not be running one at that moment.
class CameraCaptureService {
public:
    struct Dependencies {
        std::unique_ptr<CameraCaptureSessionBackend> backend;
        WorkerPool& sessionQueue;
        WorkerPool& frameQueue;
        MainExecutor& main;
        // Times frames that carry none.
        const Clock& clock;
    };
    using PhotoCompletion = OnceCallable<void(QImage photo, CameraClient::Failure failure)>;

    // The shortest spacing of preview frames.
    static constexpr std::chrono::microseconds minimumFrameSpacing{66'667};

    explicit CameraCaptureService(Dependencies dependencies);
    ~CameraCaptureService();
    CameraCaptureService(const CameraCaptureService&) = delete;
    CameraCaptureService& operator=(const CameraCaptureService&) = delete;

    // Starts the camera and feeds `stream`, replacing the stream of an earlier start.
    void startPreview(CameraClient::FrameStream stream, OnceCallable<void(CameraClient::Failure)> completion);
    // Stops the camera; the current stream ends. The configuration stays for the next start.
    void stopPreview(OnceCallable<void()> completion);
    // The newest frame of the current stream at full size.
    void capturePhoto(bool isMirrored, PhotoCompletion completion);

private:
    class StreamOutlet;
    struct ActiveStream {
        std::uint64_t id = 0;
        std::shared_ptr<StreamOutlet> outlet;
    };

    // Session worker.
    void start(CameraClient::FrameStream stream, OnceCallable<void(CameraClient::Failure)> completion);
    void configureIfNeeded();
    void makeFrameStream(CameraClient::FrameStream stream);
    void finishActiveStream();
    void stopIfRequested();
    void unconfigure();
    void handleStreamTermination(std::uint64_t streamID);
    void deliverFrame(std::shared_ptr<const CameraImage> image, std::uint64_t sequence, std::uint64_t streamID);
    void handleRuntimeError();
    void handleInterruption();
    void handleDeviceDisconnected(const std::string& deviceID);

    // Frame worker.
    void beginProcessing(std::uint64_t streamID);
    void endProcessing(std::uint64_t streamID);
    void receiveFrame(const QVideoFrame& frame);
    void takePhoto(bool isMirrored, PhotoCompletion completion);

    std::unique_ptr<CameraCaptureSessionBackend> backend_;
    WorkerPool& sessionQueue_;
    WorkerPool& frameQueue_;
    MainExecutor& main_;
    const Clock& clock_;

    // Session worker only.
    bool isConfigured_ = false;
    std::optional<std::string> configuredDeviceID_;
    bool isRunRequested_ = false;
    std::optional<ActiveStream> activeStream_;
    std::uint64_t lastStreamID_ = 0;

    // Frame worker only.
    std::optional<std::uint64_t> processingStreamID_;
    std::optional<std::chrono::microseconds> lastFrameTime_;
    QVideoFrame lastFrame_;
    std::uint64_t frameSequence_ = 0;

    // Last, so it goes first: a job or a consumer leaving afterwards reaches nothing.
    WeakReferenceFactory<CameraCaptureService> weak_{*this};
};

} // namespace kestrovane
