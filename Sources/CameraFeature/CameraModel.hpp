#pragma once

#include "CameraFeature/CameraClient.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace kestrovane {

class MainExecutor;

// The camera preview's state: asks for access, starts and stops the preview,
// reveals it a moment after the first frame, copies photos and flips the picture.
// Every start waits for the last stop, so the capture never hears a start before
// an earlier stop has finished; answers of an older activation are recognised by
// a generation and dropped. Main thread only.
class CameraModel {
public:
    enum class Field { phase, frame, isMirrored, captureRevision, feedback };

    // `phase`, `frame` and `feedback` notify only when they change; `isMirrored`
    // and `captureRevision` on every write.
    Signal<Field> changed;

    CameraModel(CameraClient client, MainExecutor& main, std::chrono::nanoseconds revealDelay);
    ~CameraModel();
    CameraModel(const CameraModel&) = delete;
    CameraModel& operator=(const CameraModel&) = delete;

    [[nodiscard]] const CameraPhase& phase() const { return phase_; }
    [[nodiscard]] const std::optional<CameraFrame>& frame() const { return frame_; }
    [[nodiscard]] bool isMirrored() const { return isMirrored_; }
    [[nodiscard]] std::int64_t captureRevision() const { return captureRevision_; }
    [[nodiscard]] const std::optional<CameraFeedback>& feedback() const { return feedback_; }
    [[nodiscard]] const CameraClient& client() const { return client_; }
    // The shutter opens once the first frame is there.
    [[nodiscard]] bool isShutterOpening() const;

    // Starts over for a presented camera.
    void activate();
    // Stops the preview and drops every pending answer; the phase stays.
    void deactivate();
    // Only while access is still to be asked for.
    void requestPermission();
    // Only while previewing a frame.
    void takePhoto();
    // Where the desktop has none to open, the status line says so.
    void openSystemSettings();
    void toggleMirroring();

private:
    class StopTask;
    using Generation = std::uint64_t;

    void forgetTasks();
    void beginPreview(std::shared_ptr<StopTask> stop, Generation generation);
    void startPreview(Generation generation, const CancellationToken& task);
    void previewStartFailed(Generation generation, const CancellationToken& task);
    void receiveFrame(Generation generation, const CancellationToken& task, const CameraFrame& frame);
    void previewEnded(Generation generation, const CancellationToken& task);
    void accessAnswered(Generation generation, const CancellationToken& task, const std::shared_ptr<StopTask>& stop,
                        bool granted);
    void reveal();
    [[nodiscard]] bool isCurrent(Generation generation, const CancellationToken& task) const;

    void setPhase(CameraPhase phase);
    void setFrame(std::optional<CameraFrame> frame);
    void setFeedback(std::optional<CameraFeedback> feedback);

    CameraClient client_;
    MainExecutor& main_;
    std::chrono::nanoseconds revealDelay_;

    CameraPhase phase_;
    std::optional<CameraFrame> frame_;
    bool isMirrored_ = true;
    std::int64_t captureRevision_ = 0;
    std::optional<CameraFeedback> feedback_;

    std::optional<CancellationToken> permissionTask_;
    std::optional<CancellationToken> previewTask_;
    std::optional<CancellationToken> revealTask_;
    std::optional<CancellationToken> captureTask_;
    std::shared_ptr<StopTask> stopTask_;
    Generation lifecycleGeneration_ = 0;

    WeakReferenceFactory<CameraModel> weak_{*this};
};

} // namespace kestrovane
