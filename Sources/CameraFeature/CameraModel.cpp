/*
 * Moves the camera through its phases in answer to user actions and client callbacks. A start
 * reads the authorization status and shows a permission phase, or goes on through beginPreview,
 * startPreview and the first received frame, after which a timer reveals the picture. Callbacks
 * bound to a task carry its token, most of them also the generation, so late answers are dropped.
 * deactivate leaves a StopTask behind that the next start or stop waits for.
 */
#include "CameraFeature/CameraModel.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <utility>
#include <vector>

namespace kestrovane {

// A stop request that later starts and stops wait for. Lives on after the model,
// since a stop must reach the capture whatever happens to its requester.
class CameraModel::StopTask {
public:
    // Runs `next` inside this call when the stop is already done; otherwise finish() runs it
    // later, in the order of arrival.
    void whenFinished(std::function<void()> next) {
        if (finished_) {
            next();
        } else {
            waiting_.push_back(std::move(next));
        }
    }

    void finish() {
        finished_ = true;
        // With finished_ already set, a callback that calls whenFinished runs its own follower at
        // once instead of growing the list being walked. Taking the list out means a second
        // finish() repeats nothing.
        for (auto& next : std::exchange(waiting_, {})) {
            next();
        }
    }

private:
    bool finished_ = false;
    std::vector<std::function<void()>> waiting_;
};

namespace {

void cancel(std::optional<CancellationToken>& task) {
    if (task) {
        task->cancel();
        task.reset();
    }
}

} // namespace

CameraModel::CameraModel(CameraClient client, MainExecutor& main, std::chrono::nanoseconds revealDelay)
    : client_(std::move(client)), main_(main), revealDelay_(revealDelay) {}

// Calls no stopPreview: cancelling the preview token ends the subscription, and a stop posted
// earlier owns all it needs to run without the model.
CameraModel::~CameraModel() {
    forgetTasks();
}

bool CameraModel::isShutterOpening() const {
    return phase_.is<CameraPhase::OpeningShutter>() && frame_.has_value();
}

void CameraModel::activate() {
    forgetTasks();
    const auto stop = stopTask_;
    // Callbacks bound under an earlier number fail isCurrent from here on.
    const auto generation = ++lifecycleGeneration_;
    setFrame(std::nullopt);
    setFeedback(std::nullopt);
    switch (client_.authorizationStatus()) {
    case CameraAuthorizationStatus::authorized:
        beginPreview(stop, generation);
        break;
    case CameraAuthorizationStatus::denied:
        setPhase({CameraPhase::PermissionDenied{}});
        break;
    case CameraAuthorizationStatus::restricted:
        setPhase({CameraPhase::PermissionRestricted{}});
        break;
    case CameraAuthorizationStatus::unavailable:
        setPhase({CameraPhase::Unavailable{CameraFailure::noCameraAvailable}});
        break;
    case CameraAuthorizationStatus::notDetermined:
        setPhase({CameraPhase::PermissionRequired{}});
        break;
    }
}

void CameraModel::deactivate() {
    forgetTasks();
    ++lifecycleGeneration_;
    setFrame(std::nullopt);
    setFeedback(std::nullopt);

    // The new task is in place before the stop is posted, so an activate in the same turn already
    // waits for it. After deactivate, deactivate, activate, the second stop waits for the first
    // and the start waits for the second.
    auto previous = std::exchange(stopTask_, std::make_shared<StopTask>());
    // Copies the task and the client function instead of capturing `this`, so the stop still
    // reaches the capture when the model is destroyed before the post runs.
    auto stop = [task = stopTask_, stopPreview = client_.stopPreview] { stopPreview([task] { task->finish(); }); };
    main_.post([previous = std::move(previous), stop = std::move(stop)] {
        if (previous) {
            previous->whenFinished(stop);
        } else {
            stop();
        }
    });
}

void CameraModel::requestPermission() {
    if (!phase_.is<CameraPhase::PermissionRequired>()) {
        return;
    }
    cancel(permissionTask_);
    // Kept with the request so that a preview begun by the answer still waits for the stop that
    // was pending when access was asked for.
    const auto stop = stopTask_;
    const auto generation = ++lifecycleGeneration_;
    setPhase({CameraPhase::RequestingPermission{}});
    const auto& task = permissionTask_.emplace();
    client_.requestAccess(weak_.bind(&CameraModel::accessAnswered, generation, task, stop));
}

void CameraModel::takePhoto() {
    if (!phase_.is<CameraPhase::Previewing>() || !frame_) {
        return;
    }
    // A second photo taken before the first is answered silences the first: its callback finds the
    // token cancelled, and only the latest copy sets the feedback.
    cancel(captureTask_);
    setAndNotify(captureRevision_, captureRevision_ + 1, [this] { changed.emit(Field::captureRevision); });
    setFeedback(std::nullopt);
    const auto& task = captureTask_.emplace();
    client_.copyPhoto(isMirrored_, weak_.bind([task](CameraModel& self, const CameraClient::Failure& failure) {
        if (task.isCancelled()) {
            return;
        }
        self.setFeedback(failure ? CameraFeedback::photoCopyFailed : CameraFeedback::photoCopied);
        self.captureTask_.reset();
    }));
}

void CameraModel::openSystemSettings() {
    setFeedback(std::nullopt);
    client_.openSystemSettings(weak_.bind([](CameraModel& self, bool opened) {
        if (!opened) {
            self.setFeedback(CameraFeedback::settingsUnavailable);
        }
    }));
}

void CameraModel::toggleMirroring() {
    setAndNotify(isMirrored_, !isMirrored_, [this] { changed.emit(Field::isMirrored); });
    // Reads the value after the flip: isMirrored_ begins as true, so the first toggle makes it
    // false and reports mirroringDisabled.
    setFeedback(isMirrored_ ? CameraFeedback::mirroringEnabled : CameraFeedback::mirroringDisabled);
}

void CameraModel::forgetTasks() {
    cancel(permissionTask_);
    cancel(previewTask_);
    cancel(revealTask_);
    cancel(captureTask_);
}

void CameraModel::beginPreview(std::shared_ptr<StopTask> stop, Generation generation) {
    cancel(previewTask_);
    cancel(revealTask_);
    setFrame(std::nullopt);
    setPhase({CameraPhase::OpeningShutter{}});
    const auto& task = previewTask_.emplace();
    auto start = weak_.bind(&CameraModel::startPreview, generation, task);
    // Posted even when there is no stop to wait for. The model may be deactivated or restarted
    // before `start` runs, so startPreview checks again that it is current.
    main_.post([stop = std::move(stop), start = std::move(start)] {
        if (stop) {
            stop->whenFinished(start);
        } else {
            start();
        }
    });
}

void CameraModel::startPreview(Generation generation, const CancellationToken& task) {
    if (!isCurrent(generation, task)) {
        return;
    }
    CameraClient::FrameStream stream{
        .subscription = task,
        .onFrame = weak_.bind(&CameraModel::receiveFrame, generation, task),
        .onEnd = weak_.bind(&CameraModel::previewEnded, generation, task),
    };
    client_.startPreview(std::move(stream),
                         weak_.bind([generation, task](CameraModel& self, const CameraClient::Failure& failure) {
                             // Success changes nothing here; the phase stays at OpeningShutter
                             // until a frame arrives and the reveal delay has passed.
                             if (failure) {
                                 self.previewStartFailed(generation, task);
                             }
                         }));
}

void CameraModel::previewStartFailed(Generation generation, const CancellationToken& task) {
    if (!isCurrent(generation, task)) {
        return;
    }
    setPhase({CameraPhase::Unavailable{CameraFailure::previewUnavailable}});
    previewTask_.reset();
}

void CameraModel::receiveFrame(Generation generation, const CancellationToken& task, const CameraFrame& frame) {
    if (!isCurrent(generation, task)) {
        // Reading stops here: the capture learns its consumer has gone.
        task.cancel();
        return;
    }
    setFrame(frame);
    // Only the first frame sets the timer, since a set revealTask_ keeps later ones from
    // restarting the delay. With a delay of 200 ms and frames at 0, 33 and 66 ms, the reveal is
    // due at 200 ms, not 266.
    if (phase_.is<CameraPhase::OpeningShutter>() && !revealTask_) {
        revealTask_ = main_.postAfter(revealDelay_, weak_.bind(&CameraModel::reveal));
    }
}

void CameraModel::previewEnded(Generation generation, const CancellationToken& task) {
    if (!isCurrent(generation, task)) {
        return;
    }
    if (phase_.is<CameraPhase::OpeningShutter>() || phase_.is<CameraPhase::Previewing>()) {
        // A reveal still waiting finds the phase changed and leaves this failure on show. In other
        // phases the end of the stream is no news, so a failed start keeps its own reason.
        setPhase({CameraPhase::Unavailable{CameraFailure::previewStopped}});
    }
    previewTask_.reset();
}

void CameraModel::accessAnswered(Generation generation, const CancellationToken& task,
                                 const std::shared_ptr<StopTask>& stop, bool granted) {
    if (!isCurrent(generation, task)) {
        return;
    }
    permissionTask_.reset();
    // The status is read again because a refusal alone doesn't tell a restricted or missing camera
    // from a denied one. A grant wins over whatever the status says, and a status still at
    // notDetermined without a grant counts as denied.
    const auto status = client_.authorizationStatus();
    if (granted || status == CameraAuthorizationStatus::authorized) {
        beginPreview(stop, generation);
    } else if (status == CameraAuthorizationStatus::restricted) {
        setPhase({CameraPhase::PermissionRestricted{}});
    } else if (status == CameraAuthorizationStatus::unavailable) {
        setPhase({CameraPhase::Unavailable{CameraFailure::noCameraAvailable}});
    } else {
        setPhase({CameraPhase::PermissionDenied{}});
    }
}

void CameraModel::reveal() {
    // A cancelled reveal never runs: its token was cancelled with the task.
    if (phase_.is<CameraPhase::OpeningShutter>()) {
        setPhase({CameraPhase::Previewing{}});
        revealTask_.reset();
    }
}

// Both tests must hold: the token ends a single task, while the generation ends everything bound
// before the last activate, deactivate or requestPermission.
bool CameraModel::isCurrent(Generation generation, const CancellationToken& task) const {
    return !task.isCancelled() && generation == lifecycleGeneration_;
}

void CameraModel::setPhase(CameraPhase phase) {
    setIfChanged(phase_, std::move(phase), [this] { changed.emit(Field::phase); });
}

// Frames compare by picture pointer and sequence, so the check for a change costs the same at any
// picture size.
void CameraModel::setFrame(std::optional<CameraFrame> frame) {
    setIfChanged(frame_, std::move(frame), [this] { changed.emit(Field::frame); });
}

void CameraModel::setFeedback(std::optional<CameraFeedback> feedback) {
    setIfChanged(feedback_, feedback, [this] { changed.emit(Field::feedback); });
}

} // namespace kestrovane
