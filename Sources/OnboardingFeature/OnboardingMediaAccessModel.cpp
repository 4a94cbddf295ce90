/*
 * Runs the music-player step as a small state machine: starting goes through loading to a loaded
 * list, and a request goes from loaded through requesting and back to loaded. Client answers
 * return through callbacks that check their cancellation token and then the generation they were
 * issued under, so a late answer cannot overwrite newer state. State and started flag change
 * through two setters that emit the change signal.
 */
#include "OnboardingFeature/OnboardingMediaAccessModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>

namespace kestrovane {

using State = OnboardingMediaAccessState;
using Status = OnboardingPermissionStatus;

namespace {

// A template so that it serves both the constant list inside the state and the mutable copy a
// finished request updates.
template <typename Applications> auto findApplication(Applications& applications, const std::string& id) {
    return std::find_if(applications.begin(), applications.end(),
                        [&id](const OnboardingMediaApplication& application) { return application.id == id; });
}

} // namespace

OnboardingMediaAccessModel::OnboardingMediaAccessModel(OnboardingMediaAccessClient client)
    : client_(std::move(client)) {}

void OnboardingMediaAccessModel::start() {
    assertMainThread();
    if (isStarted_) {
        return;
    }
    setStarted(true);
    // The number is raised before listeners hear of the new state, so answers to earlier work are
    // already outdated by then.
    ++generation_;
    setState({State::Loading{}});
    const CancellationToken token;
    // The token and generation are in place before the client is called, so an answer arriving
    // during the call is still accepted.
    const auto generation = beginGeneration(token);
    client_.applications(token, weakFactory_.bind([generation, token](OnboardingMediaAccessModel& self,
                                                                      std::vector<OnboardingMediaApplication> list) {
        if (!token.isCancelled()) {
            self.finishLoading(generation, std::move(list));
        }
    }));
}

void OnboardingMediaAccessModel::stop() {
    assertMainThread();
    setStarted(false);
    ++generation_;
    cancelTask();
    // Only a request is rolled back, to the list it was showing. A load that is stopped leaves the
    // state at loading until the next start.
    if (auto* requesting = std::get_if<State::Requesting>(&state_.value)) {
        setState({State::Loaded{std::move(requesting->applications)}});
    }
}

void OnboardingMediaAccessModel::reload() {
    assertMainThread();
    // Stopping would discard the answer to the request in flight, so the reload gives way to it.
    if (state_.isRequesting()) {
        return;
    }
    // The stop is needed because start returns at once while the model is started.
    stop();
    start();
}

void OnboardingMediaAccessModel::request(const std::string& id) {
    assertMainThread();
    const auto* loaded = std::get_if<State::Loaded>(&state_.value);
    if (!isStarted_ || loaded == nullptr) {
        return;
    }
    const auto player = findApplication(loaded->applications, id);
    if (player == loaded->applications.end()) {
        return;
    }
    switch (player->status) {
    case Status::authorized:
        return;
    case Status::denied:
    case Status::restricted:
        // The state stays as it is, so a status changed in the settings shows after the list is
        // loaded again.
        client_.openSettings();
        return;
    case Status::notDetermined:
    case Status::partial:
        break;
    }
    ++generation_;
    // A copy is needed because the next line replaces the state that `loaded` and `player` point
    // into. The copy also travels with the callback as the list to update.
    auto applications = loaded->applications;
    setState({State::Requesting{applications, id}});
    const CancellationToken token;
    const auto generation = beginGeneration(token);
    client_.requestAccess(
        id, token,
        weakFactory_.bindOnce(
            [generation, token](OnboardingMediaAccessModel& self, std::vector<OnboardingMediaApplication> shown,
                                std::string asked, Status status) {
                if (!token.isCancelled()) {
                    self.finishRequest(generation, std::move(shown), asked, status);
                }
            },
            std::move(applications), id));
}

// Cancels the previous task and returns the current number without raising it; callers must have
// raised it first.
std::uint64_t OnboardingMediaAccessModel::beginGeneration(CancellationToken token) {
    cancelTask();
    task_ = std::move(token);
    return generation_;
}

void OnboardingMediaAccessModel::finishLoading(std::uint64_t generation,
                                               std::vector<OnboardingMediaApplication> applications) {
    // If start, stop and start give generations 1, 2 and 3, an answer carrying 1 is dropped here.
    if (generation != generation_) {
        return;
    }
    task_.reset();
    setState({State::Loaded{std::move(applications)}});
}

void OnboardingMediaAccessModel::finishRequest(std::uint64_t generation,
                                               std::vector<OnboardingMediaApplication> applications,
                                               const std::string& id, OnboardingPermissionStatus status) {
    if (generation != generation_) {
        return;
    }
    const auto player = findApplication(applications, id);
    // An id not in the list changes no status, but the state still returns to loaded so that the
    // request ends.
    if (player != applications.end()) {
        player->status = status;
    }
    // The work is finished, so its token is let go without being cancelled.
    task_.reset();
    setState({State::Loaded{std::move(applications)}});
}

void OnboardingMediaAccessModel::cancelTask() {
    if (task_) {
        task_->cancel();
        task_.reset();
    }
}

void OnboardingMediaAccessModel::setState(OnboardingMediaAccessState state) {
    // The signal is tied to a real change, so stopping an already stopped model does not wake
    // listeners.
    setIfChanged(state_, std::move(state), [this] { changed_.emit(); });
}

void OnboardingMediaAccessModel::setStarted(bool started) {
    setIfChanged(isStarted_, started, [this] { changed_.emit(); });
}

} // namespace kestrovane
