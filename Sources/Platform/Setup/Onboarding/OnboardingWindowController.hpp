#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "OnboardingFeature/OnboardingMediaAccessClient.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"
#include "OnboardingFeature/OnboardingStateClient.hpp"
#include "OnboardingFeature/OnboardingViewInputs.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQuickItem;
class QWindow;

namespace kestrovane {

class OnboardingWindow;
struct OnboardingScreen;

// The onboarding view as the window hosts it: its root item and its life on screen.
struct OnboardingWindowContent {
    std::unique_ptr<QQuickItem> root;
    // The view came on screen: statuses are read again.
    std::function<void()> appeared;
    // The view left the screen: whatever it has in flight is dropped.
    std::function<void()> disappeared;
};

// The displays and the pointer, read each time the window is placed.
struct OnboardingScreenClient {
    std::function<std::vector<OnboardingScreen>()> screens;
    std::function<QPoint()> pointerLocation;

    [[nodiscard]] static OnboardingScreenClient live();
};

// Owns the first-run onboarding window: makes it on demand around a fresh view, holds
// a regular-activation lease while it is open, places it on the screen under the
// pointer, and turns finishing, skipping and a close by the window manager into one
// completion: onboarding is recorded as completed, the window closes, the lease is
// released, and `onComplete` runs after that, with true only when the user finished.
// Main thread only; lives as long as the process.
class OnboardingWindowController {
public:
    using ContentFactory = std::function<OnboardingWindowContent(OnboardingViewInputs)>;

    struct Dependencies {
        ApplicationActivationCoordinator& activationCoordinator;
        OnboardingStateClient state;
        OnboardingPermissionsClient permissions;
        OnboardingMediaAccessClient mediaAccess;
        std::function<void()> onRefreshIndex;
        std::function<void(bool didFinish)> onComplete;
        ContentFactory makeContent;
        OnboardingScreenClient screens = OnboardingScreenClient::live();
    };

    explicit OnboardingWindowController(Dependencies dependencies);
    ~OnboardingWindowController();
    OnboardingWindowController(const OnboardingWindowController&) = delete;
    OnboardingWindowController& operator=(const OnboardingWindowController&) = delete;

    // Brings the window on screen, making it first when none is open; an open window is
    // only brought forward again, not moved.
    void show();

    // The open window, if any.
    [[nodiscard]] QWindow* window() const;

private:
    struct DeferredDelete {
        void operator()(QObject* object) const;
    };

    void makeWindow();
    void positionWindow();
    void complete(bool didFinish);
    void windowWillClose();

    ApplicationActivationCoordinator& activationCoordinator_;
    OnboardingStateClient state_;
    OnboardingPermissionsClient permissions_;
    OnboardingMediaAccessClient mediaAccess_;
    std::function<void()> onRefreshIndex_;
    std::function<void(bool)> onComplete_;
    ContentFactory makeContent_;
    OnboardingScreenClient screens_;
    std::unique_ptr<OnboardingWindow, DeferredDelete> window_;
    OnboardingWindowContent content_;
    std::optional<ApplicationActivationCoordinator::Lease> activationLease_;
    std::optional<bool> pendingCompletion_;
    WeakReferenceFactory<OnboardingWindowController> weakFactory_{*this};
};

} // namespace kestrovane
