/*
 * Supplies the words of each onboarding page. The page's fixed texts depend on the step alone,
 * while the button title and the status note are worked out from the model's current step,
 * statuses and request flags, so they have to be asked for again after the model changes.
 */
#include "OnboardingFeature/OnboardingStepContent.hpp"

#include "OnboardingFeature/OnboardingModel.hpp"

namespace kestrovane {

using Status = OnboardingPermissionStatus;

OnboardingStepContent OnboardingStepContent::of(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::welcome:
        return {"Think it.", "Launch it.", "Your apps, actions, and answers.\nOne shortcut away.",
                "onboarding-keyboard", "Welcome, step 1 of 4"};
    case OnboardingStep::calendar:
        return {"Your day.", "At a glance.",
                "Connect your calendar to see what\u2019s next\nwithout leaving your flow.", "onboarding-calendar",
                "Calendar, step 2 of 4"};
    case OnboardingStep::location:
        return {"A quick check.", "Then back to it.", "Allow location access for the weather\nright where you are.",
                "onboarding-weather", "Weather, step 3 of 4"};
    case OnboardingStep::media:
        // Leaves the switch for the return below, which gives every path a value.
        break;
    }
    return {"Your music.", "Within reach.",
            "Allow playback control of your music players.\nThe app may open. You can also do this later.",
            "onboarding-keyboard", "Music controls, step 4 of 4"};
}

std::string OnboardingStepContent::primaryButtonTitle(const OnboardingModel& model) {
    switch (model.step()) {
    case OnboardingStep::welcome:
        return "Get started";
    case OnboardingStep::calendar:
        if (model.isRequestingCalendar()) {
            return "Requesting\u2026";
        }
        // Follows the test in `primaryAction`: only an undetermined calendar status leads to a
        // request, so a denied or partial one reads "Continue".
        return model.calendarStatus() == Status::notDetermined ? "Connect calendar" : "Continue";
    case OnboardingStep::location:
        if (model.isRequestingLocation()) {
            return "Requesting\u2026";
        }
        // Partial counts as still to be asked here, as in `primaryAction`; the two conditions must
        // change together or the title would promise the wrong action.
        return model.locationStatus() == Status::notDetermined || model.locationStatus() == Status::partial
                   ? "Enable local weather"
                   : "Continue";
    case OnboardingStep::media:
        break;
    }
    return "Continue";
}

std::string OnboardingStepContent::statusNote(const OnboardingModel& model) {
    if (model.step() == OnboardingStep::welcome && model.keptSettingsFolder()) {
        return "Your settings could not be read, so setup starts again. The damaged file was kept in " +
               *model.keptSettingsFolder() + ".";
    }
    // A note left from an earlier answer would contradict a request in flight, so there is none
    // until it ends.
    if (model.step() != OnboardingStep::location || model.isRequestingLocation()) {
        return "";
    }
    switch (model.locationStatus()) {
    case Status::restricted:
        return "No location service is running on this computer, so local weather stays off. Install GeoClue to "
               "use it later.";
    case Status::denied:
        return "Location access was not given, so local weather stays off. You can allow it later in your "
               "desktop\u2019s settings.";
    // Nothing was refused in these states: the step can still ask, or already has its access.
    case Status::notDetermined:
    case Status::authorized:
    case Status::partial:
        break;
    }
    return "";
}

} // namespace kestrovane
