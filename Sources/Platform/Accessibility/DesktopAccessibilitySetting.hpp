#pragma once

#include <QDBusConnection>

#include <chrono>
#include <functional>

namespace kestrovane {

// The desktop's accessibility switch, org.a11y.Status on the session bus:
// toolkits (Chromium, Electron, Firefox) build their accessibility trees only
// while it is on. Calls block for at most the time-out; usable from any thread.
class DesktopAccessibilitySetting {
public:
    using OpenSettings = std::function<bool()>;

    explicit DesktopAccessibilitySetting(QDBusConnection bus = QDBusConnection::sessionBus(),
                                         std::chrono::milliseconds timeout = std::chrono::milliseconds(1000),
                                         OpenSettings openSettings = openDesktopSettings);

    // Whether the switch is on; false when the bus or the service does not answer.
    [[nodiscard]] bool isEnabled() const;
    // Switches it on and reads it back: whether it is on now.
    [[nodiscard]] bool switchOn() const;
    // Opens the desktop's accessibility settings; false when none could be started.
    [[nodiscard]] bool openSettings() const { return openSettings_(); }

    // Starts the first accessibility settings program of a known desktop found on PATH.
    [[nodiscard]] static bool openDesktopSettings();

private:
    QDBusConnection bus_;
    std::chrono::milliseconds timeout_;
    OpenSettings openSettings_;
};

} // namespace kestrovane
