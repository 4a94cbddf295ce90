#pragma once

#include "KestrovaneComposition/Root/FeaturePreferenceClients.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "Platform/Setup/Settings/AsyncAccessibilityStatus.hpp"
#include "Platform/Setup/Settings/QtSettingsPicker.hpp"
#include "SettingsFeature/SettingsCalendarClient.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/SoftwareUpdateService.hpp"

#include <functional>
#include <memory>

class QWindow;

namespace kestrovane {

class ApplicationShortcutStatus;
class LauncherModel;
class StoreCoordinator;
struct MediaKeyForwardingAssembly;
struct SharedPlatform;

struct SettingsAssemblyInputs {
    SharedPlatform& shared;
    const FeaturePreferenceClients& preferences;
    SettingsCalendarClient calendar;
    LauncherModel& launcher;
    MediaKeyForwardingAssembly& mediaKeys;
    std::shared_ptr<const ApplicationShortcutStatus> shortcutStatus;
    StoreCoordinator& store;
    // Forgets that onboarding was completed, so it runs at the next start.
    std::function<void()> resetOnboarding;
    std::function<void()> showShortcutSetup;
    // The window the choosers belong to; may be empty.
    std::function<QWindow*()> settingsWindow;
};

// The one settings model of the application, with what it is built from: the
// update service, the choosers and the accessibility switch read off the UI
// thread. Everything in `inputs` must outlive the assembly.
struct SettingsAssembly {
    explicit SettingsAssembly(SettingsAssemblyInputs inputs);
    SettingsAssembly(const SettingsAssembly&) = delete;
    SettingsAssembly& operator=(const SettingsAssembly&) = delete;

    [[nodiscard]] SettingsModel& model() { return *model_; }

    std::shared_ptr<SoftwareUpdateService> updates = SoftwareUpdateService::live();
    QtSettingsPicker picker;
    AsyncAccessibilityStatus callMuteAccessibility;

private:
    std::unique_ptr<SettingsModel> model_;
    SignalConnection accessibilityChanges_;
};

} // namespace kestrovane
