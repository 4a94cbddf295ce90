#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>

namespace kestrovane {

// `partial`: access granted only in part, or a state the desktop did not settle.
enum class OnboardingPermissionStatus { notDetermined, authorized, denied, restricted, partial };

enum class OnboardingPermissionKind { calendar, location };

// The calendar and location permissions onboarding asks for. Completions run on the main thread.
struct OnboardingPermissionsClient {
    using Completion = OnceCallable<void(bool granted)>;

    std::function<OnboardingPermissionStatus()> calendarStatus;
    std::function<void(Completion)> requestCalendarAccess;
    std::function<OnboardingPermissionStatus()> locationStatus;
    std::function<void(Completion)> requestLocationAccess;
    // Where the user grants that kind of access on this desktop.
    std::function<void(OnboardingPermissionKind)> openSystemSettings;

    // Nothing available: both restricted, never granted, nothing opened.
    [[nodiscard]] static OnboardingPermissionsClient inert();
};

} // namespace kestrovane
