#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "OnboardingFeature/OnboardingMediaAccessModel.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"
#include "OnboardingFeature/OnboardingStep.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The onboarding flow: the current step, the calendar and location statuses, at most
// one request of each kind in flight, and the music-player step's model, started and
// stopped as that step is entered and left. A refused permission never blocks the
// flow: the next primary action moves on. Main thread only.
class OnboardingModel {
public:
    // Reads both statuses once, now. `keptSettingsFolder` is where the settings file
    // that could not be read at this start was kept, when that is why onboarding shows.
    OnboardingModel(OnboardingPermissionsClient permissions, OnboardingMediaAccessClient mediaAccess,
                    std::function<void()> onRefreshIndex, std::function<void()> onFinish,
                    std::optional<std::string> keptSettingsFolder = std::nullopt);
    OnboardingModel(const OnboardingModel&) = delete;
    OnboardingModel& operator=(const OnboardingModel&) = delete;

    [[nodiscard]] OnboardingStep step() const { return step_; }
    [[nodiscard]] OnboardingPermissionStatus calendarStatus() const { return calendarStatus_; }
    [[nodiscard]] OnboardingPermissionStatus locationStatus() const { return locationStatus_; }
    [[nodiscard]] bool isRequestingCalendar() const { return calendarRequest_.has_value(); }
    [[nodiscard]] bool isRequestingLocation() const { return locationRequest_.has_value(); }
    [[nodiscard]] const std::optional<std::string>& keptSettingsFolder() const { return keptSettingsFolder_; }
    [[nodiscard]] OnboardingMediaAccessModel& media() { return media_; }
    [[nodiscard]] const OnboardingMediaAccessModel& media() const { return media_; }
    // Whether the current step has a request in flight.
    [[nodiscard]] bool isBusy() const;
    // Fires when the step, a status or a request flag changes; the music-player
    // model has its own signal.
    [[nodiscard]] Signal<>& changed() { return changed_; }

    void refreshStatuses();
    void setStep(OnboardingStep step);
    // Asks for the step's undetermined permission, or moves on; on the last step ends the flow.
    void primaryAction();
    // Drops every request in flight and stops the music-player model.
    void stop();

private:
    void startCalendarRequest();
    void startLocationRequest();
    void finishCalendarRequest(bool granted);
    void finishLocationRequest(bool granted);
    void setStepValue(OnboardingStep step);
    void setCalendarStatus(OnboardingPermissionStatus status);
    void setLocationStatus(OnboardingPermissionStatus status);
    void setRequest(std::optional<CancellationToken>& request, std::optional<CancellationToken> value);

    OnboardingStep step_ = OnboardingStep::welcome;
    OnboardingPermissionStatus calendarStatus_;
    OnboardingPermissionStatus locationStatus_;
    OnboardingMediaAccessModel media_;
    OnboardingPermissionsClient permissions_;
    std::function<void()> onRefreshIndex_;
    std::function<void()> onFinish_;
    std::optional<std::string> keptSettingsFolder_;
    std::optional<CancellationToken> calendarRequest_;
    std::optional<CancellationToken> locationRequest_;
    Signal<> changed_;
    WeakReferenceFactory<OnboardingModel> weakFactory_{*this};
};

} // namespace kestrovane
