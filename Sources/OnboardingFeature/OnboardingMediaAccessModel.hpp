#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "OnboardingFeature/OnboardingMediaAccessState.hpp"

#include <cstdint>
#include <optional>

namespace kestrovane {

// The music-player step: loads the installed players when started and asks for one
// player's control at a time. Every start, stop and request begins a new generation;
// an answer of an older one is dropped. Main thread only.
class OnboardingMediaAccessModel {
public:
    explicit OnboardingMediaAccessModel(OnboardingMediaAccessClient client);
    OnboardingMediaAccessModel(const OnboardingMediaAccessModel&) = delete;
    OnboardingMediaAccessModel& operator=(const OnboardingMediaAccessModel&) = delete;

    [[nodiscard]] const OnboardingMediaAccessState& state() const { return state_; }
    [[nodiscard]] bool isStarted() const { return isStarted_; }
    // Fires when the state or whether the model is started changes.
    [[nodiscard]] Signal<>& changed() { return changed_; }

    // Loads the list unless already started.
    void start();
    // Drops whatever is in flight; a player being asked keeps the status it had.
    void stop();
    // Loads the list again, unless a request is in flight.
    void reload();
    // Asks for control of an undecided player, or opens the settings for a refused one.
    void request(const std::string& id);

private:
    [[nodiscard]] std::uint64_t beginGeneration(CancellationToken token);
    void finishLoading(std::uint64_t generation, std::vector<OnboardingMediaApplication> applications);
    void finishRequest(std::uint64_t generation, std::vector<OnboardingMediaApplication> applications,
                       const std::string& id, OnboardingPermissionStatus status);
    void cancelTask();
    void setState(OnboardingMediaAccessState state);
    void setStarted(bool started);

    OnboardingMediaAccessState state_;
    OnboardingMediaAccessClient client_;
    std::optional<CancellationToken> task_;
    std::uint64_t generation_ = 0;
    bool isStarted_ = false;
    Signal<> changed_;
    WeakReferenceFactory<OnboardingMediaAccessModel> weakFactory_{*this};
};

} // namespace kestrovane
