#pragma once

#include <QDBusConnection>

#include <chrono>
#include <string>

namespace kestrovane {

// The desktop's notifications, org.freedesktop.Notifications on the session bus:
// what a desktop without a tray (Openbox) still shows. Calls block for at most the
// time-out; usable from any thread.
class DesktopNotifications {
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                  std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

    // Shows one notification from Kestrovane; false when no notification service took it.
    [[nodiscard]] bool notify(const std::string& summary, const std::string& body) const;

private:
    QDBusConnection bus_;
    std::chrono::milliseconds timeout_;
};

} // namespace kestrovane
