#pragma once

#include "KestrovaneComposition/Application/DeferredHeadsUp.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <functional>
#include <string>

namespace kestrovane {

class MainExecutor;

// Tells the user on the heads-up display that the preferences could not be saved.
// The display drops messages while the launcher panel is up, so a report waits
// until the panel is gone. Lives on the main thread; reports arrive from any thread.
class SettingsSaveFailureNotice {
public:
    using Display = DeferredHeadsUp::Display;

    static constexpr std::chrono::milliseconds launcherRecheckInterval = DeferredHeadsUp::launcherRecheckInterval;

    SettingsSaveFailureNotice(MainExecutor& main, Display display);
    SettingsSaveFailureNotice(const SettingsSaveFailureNotice&) = delete;
    SettingsSaveFailureNotice& operator=(const SettingsSaveFailureNotice&) = delete;

    // Thread-safe; `reason` says what went wrong ("No space left on device").
    [[nodiscard]] std::function<void(const std::string& reason)> reporter() const;

    [[nodiscard]] static KestrovaneHUDPresentation presentation(const std::string& reason);

private:
    void present(const std::string& reason);

    MainExecutor& main_;
    DeferredHeadsUp headsUp_;
    WeakReferenceFactory<SettingsSaveFailureNotice> weakFactory_{*this};
};

} // namespace kestrovane
