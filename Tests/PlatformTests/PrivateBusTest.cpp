/*
 * Gives each test its own bus, opens named connections to it and remembers what has to be undone:
 * TearDown unregisters the served paths before it disconnects the connections they belong to.
 */
#include "PlatformTests/PrivateBusTest.hpp"

#include <QDBusVirtualObject>

namespace kestrovane::test {

void PrivateBusTest::SetUp() {
    ASSERT_NE(qtGuiTestApplication(), nullptr);
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
}

void PrivateBusTest::TearDown() {
    for (const auto& [connectionName, path] : servedPaths_) {
        QDBusConnection(connectionName).unregisterObject(path, QDBusConnection::UnregisterTree);
    }
    for (const auto& name : connectionNames_) {
        QDBusConnection::disconnectFromBus(name);
    }
}

QDBusConnection PrivateBusTest::connection(const QString& name) {
    if (!connectionNames_.contains(name)) {
        // A name is listed once however often it is asked for, so TearDown disconnects it once.
        connectionNames_ << name;
    }
    return bus.connect(name);
}

bool PrivateBusTest::serve(const QString& connectionName, const QString& service, const QString& path,
                           QDBusVirtualObject& object, QDBusConnection::VirtualObjectRegisterOption paths) {
    auto served = connection(connectionName);
    if (!served.registerVirtualObject(path, &object, paths)) {
        return false;
    }
    // Recorded before the service name is requested, so TearDown also unregisters the object when
    // registerService fails.
    servedPaths_.emplace_back(connectionName, path);
    return served.registerService(service);
}

} // namespace kestrovane::test
