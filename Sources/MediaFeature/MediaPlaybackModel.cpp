/*
 * Readings come from polling, from refresh and from the end of a command, and meet in
 * publishReading, which reconciles them with the shown state and hands the result to the observer.
 * Commands go through enqueue to a single runner, which takes one, runs it, lets the player
 * settle, reads it again and moves on. Asynchronous steps carry a cancellation token, a generation
 * or both, and stop changes both kinds of mark, so answers that arrive late publish nothing.
 */
#include "MediaFeature/MediaPlaybackModel.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrovane {

namespace {

constexpr double seekAcceptanceTolerance = 2.0;
constexpr double seekOptimismTTL = 1.25;

} // namespace

MediaPlaybackModel::MediaPlaybackModel(Dependencies dependencies)
    : client_(std::move(dependencies.client)), main_(dependencies.main), clock_(dependencies.clock),
      pollInterval_(dependencies.pollInterval),
      maximumPendingControlOperations_(dependencies.configuration.maximumPendingControlOperations),
      reconciler_({.disappearanceGrace = dependencies.configuration.disappearanceGrace,
                   .seekAcceptanceTolerance = seekAcceptanceTolerance,
                   .seekOptimismTTL = seekOptimismTTL}) {}

// The pending callbacks hold copies of these tokens, so cancelling here reaches them although the
// tasks themselves go away with the model.
MediaPlaybackModel::~MediaPlaybackModel() {
    cancelPolling();
    if (operationTask_) {
        operationTask_->token.cancel();
    }
}

void MediaPlaybackModel::setOnStateChange(StateObserver observer) {
    onStateChange_ = std::move(observer);
}

void MediaPlaybackModel::startPolling() {
    cancelPolling();
    // The new generation also outdates a reading already in flight, including one asked for by
    // refresh: it is not published, but its completion still runs. Readings taken after a command
    // are checked against operationGeneration_ and are not affected.
    const auto generation = ++refreshGeneration_;
    const auto& task = pollingTask_.emplace();
    main_.post(
        weak_.bind([generation, token = task.token](MediaPlaybackModel& self) { self.poll(generation, token); }));
}

// The generations are raised besides cancelling the tokens because refresh has no token, and
// because an output switch must not report to its caller after this. A later command starts a new
// runner, since operationTask_ is empty again.
void MediaPlaybackModel::stop() {
    cancelPolling();
    ++refreshGeneration_;
    ++operationGeneration_;
    ++outputSelectionGeneration_;
    if (operationTask_) {
        operationTask_->token.cancel();
        operationTask_.reset();
    }
    pendingCoalescedOperations_.clear();
    pendingControlOperations_.clear();
    pendingOperationOrder_.clear();
}

void MediaPlaybackModel::refresh(OnceCallable<void()> completion) {
    takeReading(refreshGeneration_, std::move(completion));
}

void MediaPlaybackModel::cancelPolling() {
    if (pollingTask_) {
        pollingTask_->token.cancel();
        pollingTask_.reset();
    }
}

void MediaPlaybackModel::poll(std::int64_t generation, const CancellationToken& task) {
    if (task.isCancelled()) {
        return;
    }
    // The next wait starts only after the answer has arrived, so a slow player stretches the
    // interval and the readings of one polling task never overlap. The plain `this` relies on
    // takeReading running this lambda only inside its own weakly bound callback.
    takeReading(generation, [this, generation, task] {
        // A live task is the current polling task: starting or stopping cancels it.
        if (task.isCancelled() || !pollingTask_) {
            return;
        }
        pollingTask_->wait.reset(main_.postAfter(
            pollInterval_, weak_.bind([generation, task](MediaPlaybackModel& self) { self.poll(generation, task); })));
    });
}

void MediaPlaybackModel::takeReading(std::int64_t generation, OnceCallable<void()> then) {
    client_.currentPlayback(
        weak_.bindOnce([generation, then = std::move(then)](
                           MediaPlaybackModel& self, const std::optional<MediaPlaybackSnapshot>& reading) mutable {
            // Only the publishing depends on the generation. `then` runs either way, which is what
            // keeps a caller of refresh from waiting for good when its reading is outdated.
            if (self.refreshGeneration_ == generation) {
                self.publishReading(reading);
            }
            then();
        }));
}

void MediaPlaybackModel::publishReading(const std::optional<MediaPlaybackSnapshot>& reading) {
    publish(reconciler_.reconcile(state_, reading, clock_.wallNow()));
}

void MediaPlaybackModel::publish(MediaPlaybackState state) {
    state_ = std::move(state);
    // The observer gets a copy because it may call back into the model, for example with seekTo,
    // which replaces state_ while the observer is still reading its argument.
    const auto published = state_;
    onStateChange_(published);
}

void MediaPlaybackModel::perform(MediaPlaybackControl control) {
    if (!state_.playback) {
        return;
    }
    // The direction is noted at the call rather than when the command runs, so whichever reading
    // first shows the new track can carry it, be it from a poll or from the command itself.
    if (control == MediaPlaybackControl::previous) {
        reconciler_.setPendingTrackChangeDirection(MediaPlaybackTrackChangeDirection::previous);
    } else if (control == MediaPlaybackControl::next) {
        reconciler_.setPendingTrackChangeDirection(MediaPlaybackTrackChangeDirection::next);
    }
    // The source is captured now, so a command that waits in the queue still goes to the player
    // that was shown when it was given, even if another one has taken over since.
    enqueue(Lane::control,
            [this, control, source = state_.playback->source](const CancellationToken& task, OperationDone done) {
                client_.perform(
                    control, source, weak_.bindOnce([task, done = std::move(done)](MediaPlaybackModel& self) mutable {
                        self.settle(controlSettleTime, task, [done = std::move(done)]() mutable { done(true); });
                    }));
            });
}

void MediaPlaybackModel::selectOutputDevice(std::uint32_t deviceID, OnceCallable<void(bool)> completion) {
    const auto generation = ++outputSelectionGeneration_;
    enqueue(Lane::outputDevice, [this, deviceID, generation, completion = std::move(completion)](
                                    const CancellationToken& task, OperationDone done) mutable {
        client_.setOutputDevice(
            deviceID, weak_.bindOnce([task, generation, completion = std::move(completion),
                                      done = std::move(done)](MediaPlaybackModel& self, bool switched) mutable {
                // A newer request makes this one obsolete: its completion is dropped unheard, and
                // the runner goes on without settling or reading, because the newer switch is
                // already waiting in the lane.
                if (task.isCancelled() || self.outputSelectionGeneration_ != generation) {
                    done(false);
                    return;
                }
                completion(switched);
                if (!switched) {
                    done(false);
                    return;
                }
                self.settle(outputDeviceSettleTime, task, [done = std::move(done)]() mutable { done(true); });
            }));
    });
}

void MediaPlaybackModel::seekTo(double position) {
    // A NaN or infinite target would reach the player as nonsense: it is dropped.
    if (!state_.playback || !(state_.playback->duration > 0) || !std::isfinite(position)) {
        return;
    }
    // std::clamp needs its lower bound not to exceed the upper one, which the duration check above
    // ensures. In a track of 200 seconds a target of 250 becomes 200, and -5 becomes 0.
    const double target = std::clamp(position, 0.0, state_.playback->duration);
    const auto now = clock_.wallNow();
    auto sought = *state_.playback;
    sought.position = target;
    sought.capturedAt = now;
    // Registering the seek lets the reconciler hold the new position against readings that still
    // report the old one. The identity and the source have to be read before `sought` is moved
    // into the published state.
    reconciler_.registerSeek(sought.trackIdentity(), target, now);
    const auto source = sought.source;
    publish({.playback = std::move(sought), .trackChangeDirection = state_.trackChangeDirection});
    enqueue(Lane::seek, [this, target, source](const CancellationToken& task, OperationDone done) {
        client_.seek(target, source, weak_.bindOnce([task, done = std::move(done)](MediaPlaybackModel& self) mutable {
            self.settle(seekSettleTime, task, [done = std::move(done)]() mutable { done(true); });
        }));
    });
}

void MediaPlaybackModel::seek(double seconds) {
    if (!state_.playback) {
        return;
    }
    // The sum may lie outside the track, as seekTo clamps it: 10 seconds back from second 5 gives
    // -5, which becomes 0.
    seekTo(seconds + state_.playback->estimatedPosition(clock_.wallNow()));
}

std::vector<MediaPlaybackOutputDevice> MediaPlaybackModel::availableOutputDevices() const {
    return client_.availableOutputDevices();
}

// pendingOperationOrder_ holds one entry for each waiting operation, and runNextOperation relies
// on that. With a seek and then a pause waiting, a second seek replaces the first and still runs
// before the pause.
void MediaPlaybackModel::enqueue(Lane lane, Operation operation) {
    if (lane == Lane::control) {
        // The running command does not count; a command beyond the limit is lost.
        if (static_cast<std::int64_t>(pendingControlOperations_.size()) >= maximumPendingControlOperations_) {
            return;
        }
        pendingControlOperations_.push_back(std::move(operation));
        pendingOperationOrder_.push_back(lane);
    } else if (pendingCoalescedOperations_.insert_or_assign(lane, std::move(operation)).second) {
        // A newer request takes the place in line of the one it replaces.
        pendingOperationOrder_.push_back(lane);
    }
    startRunner();
}

// A present operationTask_ means that a runner is active and will reach the new entry by itself.
// Otherwise the first step is posted, so an operation does not start inside the caller's own call.
void MediaPlaybackModel::startRunner() {
    if (operationTask_) {
        return;
    }
    const auto generation = operationGeneration_;
    const auto& task = operationTask_.emplace();
    main_.post(weak_.bind(
        [generation, token = task.token](MediaPlaybackModel& self) { self.runNextOperation(generation, token); }));
}

void MediaPlaybackModel::runNextOperation(std::int64_t generation, const CancellationToken& task) {
    if (task.isCancelled() || operationGeneration_ != generation || pendingOperationOrder_.empty()) {
        finishRunner(generation);
        return;
    }
    const auto lane = pendingOperationOrder_.front();
    pendingOperationOrder_.pop_front();
    Operation operation;
    if (lane == Lane::control) {
        if (pendingControlOperations_.empty()) {
            finishRunner(generation);
            return;
        }
        operation = std::move(pendingControlOperations_.front());
        pendingControlOperations_.pop_front();
    } else {
        const auto waiting = pendingCoalescedOperations_.find(lane);
        if (waiting == pendingCoalescedOperations_.end()) {
            finishRunner(generation);
            return;
        }
        operation = std::move(waiting->second);
        // The entry leaves the queue before the operation runs, so a request made meanwhile is
        // queued as a new one instead of replacing the one in progress.
        pendingCoalescedOperations_.erase(waiting);
    }
    // The loop continues only when the operation calls this, which is what keeps commands from
    // overlapping. An operation must therefore call it on each path that is not cancelled, or the
    // queue stands still.
    operation(task, weak_.bind([generation, task](MediaPlaybackModel& self, bool readAgain) {
        self.operationFinished(generation, task, readAgain);
    }));
}

void MediaPlaybackModel::operationFinished(std::int64_t generation, const CancellationToken& task, bool readAgain) {
    if (task.isCancelled()) {
        finishRunner(generation);
        return;
    }
    if (!readAgain) {
        runNextOperation(generation, task);
        return;
    }
    // The reading is published before the next operation starts, so the result of one command is
    // shown even when more are waiting.
    client_.currentPlayback(
        weak_.bind([generation, task](MediaPlaybackModel& self, const std::optional<MediaPlaybackSnapshot>& reading) {
            if (task.isCancelled()) {
                self.finishRunner(generation);
                return;
            }
            if (self.operationGeneration_ == generation) {
                self.publishReading(reading);
            }
            self.runNextOperation(generation, task);
        }));
}

void MediaPlaybackModel::finishRunner(std::int64_t generation) {
    // A runner of an older generation never touches a newer one's task or queues.
    if (operationGeneration_ != generation) {
        return;
    }
    // The task has to be cleared first, because startRunner does nothing while one is present.
    operationTask_.reset();
    if (!pendingOperationOrder_.empty()) {
        startRunner();
    }
}

// When the task is cancelled `then` is dropped, and with it the operation's `done`. That leaves
// nothing hanging, because stop has already removed the runner and emptied the queues. The wait is
// kept in the task, so it ends together with it.
void MediaPlaybackModel::settle(std::chrono::nanoseconds delay, const CancellationToken& task,
                                OnceCallable<void()> then) {
    if (task.isCancelled() || !operationTask_) {
        return;
    }
    operationTask_->wait.reset(
        main_.postAfter(delay, weak_.bindOnce([task, then = std::move(then)](MediaPlaybackModel&) mutable {
            if (!task.isCancelled()) {
                then();
            }
        })));
}

} // namespace kestrovane
