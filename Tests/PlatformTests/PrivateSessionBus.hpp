#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace kestrovane::test {

// A session bus of the test's own, so no real desktop service is involved.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when dbus-daemon did not start.
    [[nodiscard]] const QString& address() const { return address_; }
    [[nodiscard]] QDBusConnection connect(const QString& name) const;

private:
    QProcess daemon_;
    QString address_;
};

} // namespace kestrovane::test
