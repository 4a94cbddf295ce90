/*
 * Drives the onboarding steps from the primary action and from the answers to permission requests.
 * A request is held as a cancellation token, whose presence is the "requesting" flag and whose
 * cancellation makes a late answer harmless. Answers cause the status to be read again, and a
 * grant moves the flow on.
 */
#include "OnboardingFeature/OnboardingModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

namespace kestrovane {

using Status = OnboardingPermissionStatus;
using Step = OnboardingStep;

// Members are initialized in declaration order, so both statuses are read from the `permissions`
// parameter before it is moved into `permissions_`. Declaring `permissions_` ahead of them would
// break this.
OnboardingModel::OnboardingModel(OnboardingPermissionsClient permissions, OnboardingMediaAccessClient mediaAccess,
                                 std::function<void()> onRefreshIndex, std::function<void()> onFinish,
                                 std::optional<std::string> keptSettingsFolder)
    : calendarStatus_(permissions.calendarStatus()), locationStatus_(permissions.locationStatus()),
      media_(std::move(mediaAccess)), permissions_(std::move(permissions)), onRefreshIndex_(std::move(onRefreshIndex)),
      onFinish_(std::move(onFinish)), keptSettingsFolder_(std::move(keptSettingsFolder)) {}

bool OnboardingModel::isBusy() const {
    assertMainThread();
    switch (step_) {
    case Step::welcome:
        return false;
    case Step::calendar:
        return isRequestingCalendar();
    case Step::location:
        return isRequestingLocation();
    case Step::media:
        return media_.state().isRequesting();
    }
    return false;
}

void OnboardingModel::refreshStatuses() {
    assertMainThread();
    setCalendarStatus(permissions_.calendarStatus());
    setLocationStatus(permissions_.locationStatus());
}

void OnboardingModel::setStep(OnboardingStep step) {
    assertMainThread();
    if (step_ == Step::media && step != Step::media) {
        media_.stop();
    }
    setStepValue(step);
    if (step == Step::media) {
        media_.start();
    }
}

void OnboardingModel::primaryAction() {
    assertMainThread();
    switch (step_) {
    case Step::welcome:
        // Neither step is the music-player one, so its model needs no start or stop here.
        setStepValue(Step::calendar);
        return;
    case Step::calendar:
        if (calendarStatus_ == Status::notDetermined) {
            startCalendarRequest();
        } else {
            setStepValue(Step::location);
        }
        return;
    case Step::location:
        // A partial location status is asked for again, unlike a partial calendar status, which
        // moves on.
        if (locationStatus_ == Status::notDetermined || locationStatus_ == Status::partial) {
            startLocationRequest();
        } else {
            setStep(Step::media);
        }
        return;
    case Step::media:
        // While a player's request is in flight the action does nothing, so the flow can't end
        // under it.
        if (!media_.state().isRequesting()) {
            media_.stop();
            onFinish_();
        }
        return;
    }
}

void OnboardingModel::stop() {
    assertMainThread();
    setRequest(calendarRequest_, std::nullopt);
    setRequest(locationRequest_, std::nullopt);
    media_.stop();
}

void OnboardingModel::startCalendarRequest() {
    if (calendarRequest_) {
        return;
    }
    const CancellationToken token;
    // Stored before asking, because a client may answer before its call returns, as the inert one
    // does. Stored afterwards, the token would outlast its answer and the step would stay busy.
    setRequest(calendarRequest_, token);
    permissions_.requestCalendarAccess(weakFactory_.bind([token](OnboardingModel& self, bool granted) {
        if (!token.isCancelled()) {
            self.finishCalendarRequest(granted);
        }
    }));
}

void OnboardingModel::startLocationRequest() {
    if (locationRequest_) {
        return;
    }
    const CancellationToken token;
    setRequest(locationRequest_, token);
    permissions_.requestLocationAccess(weakFactory_.bind([token](OnboardingModel& self, bool granted) {
        if (!token.isCancelled()) {
            self.finishLocationRequest(granted);
        }
    }));
}

void OnboardingModel::finishCalendarRequest(bool granted) {
    // The status is read again, not derived from `granted`, since a refusal may be denied,
    // restricted or partial.
    setCalendarStatus(permissions_.calendarStatus());
    setRequest(calendarRequest_, std::nullopt);
    onRefreshIndex_();
    if (granted && step_ != Step::location) {
        setStepValue(Step::location);
    }
}

void OnboardingModel::finishLocationRequest(bool granted) {
    setLocationStatus(permissions_.locationStatus());
    setRequest(locationRequest_, std::nullopt);
    // An authorized status is enough even when the answer was false. After a plain refusal the
    // step stays: a denied status lets the next primary action move on, a partial one asks again.
    if (granted || locationStatus_ == Status::authorized) {
        setStep(Step::media);
    }
}

void OnboardingModel::setStepValue(OnboardingStep step) {
    setIfChanged(step_, step, [this] { changed_.emit(); });
}

void OnboardingModel::setCalendarStatus(OnboardingPermissionStatus status) {
    setIfChanged(calendarStatus_, status, [this] { changed_.emit(); });
}

void OnboardingModel::setLocationStatus(OnboardingPermissionStatus status) {
    setIfChanged(locationStatus_, status, [this] { changed_.emit(); });
}

// Cancels the request it replaces; a cancelled request's late answer changes nothing.
void OnboardingModel::setRequest(std::optional<CancellationToken>& request, std::optional<CancellationToken> value) {
    const bool wasRequesting = request.has_value();
    if (request) {
        request->cancel();
    }
    request = std::move(value);
    // Signals only when the flag flips: clearing an empty slot, as `stop` may do, emits nothing.
    if (wasRequesting != request.has_value()) {
        changed_.emit();
    }
}

} // namespace kestrovane
