#pragma once

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/WeakReferenceFactory.hpp"

#include <chrono>
#include <functional>
#include <string>

namespace kestrovane {

class KestrovaneHUDService;
class MainExecutor;
struct KestrovaneHUDPresentation;

// Tells the user on the heads-up display that the preferences could not be saved.
// The display drops messages while the launcher panel is up, so a report waits
// until the panel is gone. Lives on the main thread; reports arrive from any thread.
class SettingsSaveFailureNotice {
public:
    struct Display {
        std::function<void(const KestrovaneHUDPresentation&)> show;
        std::function<bool()> launcherIsVisible;

        // `hud` must outlive the notice.
        [[nodiscard]] static Display live(KestrovaneHUDService& hud);
    };

    static constexpr std::chrono::milliseconds launcherRecheckInterval{500};

    SettingsSaveFailureNotice(MainExecutor& main, Display display);
    ~SettingsSaveFailureNotice();
    SettingsSaveFailureNotice(const SettingsSaveFailureNotice&) = delete;
    SettingsSaveFailureNotice& operator=(const SettingsSaveFailureNotice&) = delete;

    // Thread-safe; `reason` says what went wrong ("No space left on device").
    [[nodiscard]] std::function<void(const std::string& reason)> reporter() const;

    [[nodiscard]] static KestrovaneHUDPresentation presentation(const std::string& reason);

private:
    void present(const std::string& reason);

    MainExecutor& main_;
    Display display_;
    CancellationToken recheck_;
    WeakReferenceFactory<SettingsSaveFailureNotice> weakFactory_{*this};
};

} // namespace kestrovane
