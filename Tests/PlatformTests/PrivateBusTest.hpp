#pragma once

#include "PlatformTests/PrivateSessionBus.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <utility>
#include <vector>

class QDBusVirtualObject;

namespace kestrovane::test {

// A test whose fake services and clients meet on a bus of its own. When the test
// ends, the objects it served are unregistered here, on the test's thread, before
// its connections close: the bus thread closes a connection later and would
// otherwise reach a fake that is already destroyed.
class PrivateBusTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A connection to the bus under `name`, closed when the test ends.
    [[nodiscard]] QDBusConnection connection(const QString& name);

    // Serves `object` at `path` as `service`, on a connection of its own named
    // `connectionName`. False when the bus refused either.
    [[nodiscard]] bool serve(const QString& connectionName, const QString& service, const QString& path,
                             QDBusVirtualObject& object,
                             QDBusConnection::VirtualObjectRegisterOption paths = QDBusConnection::SingleNode);

    // Runs `work` on another thread while this one answers the bus, for work that
    // blocks on a fake served here; its result.
    template <typename Work> auto offThisThread(Work work) {
        auto result = std::async(std::launch::async, std::move(work));
        EXPECT_TRUE(
            processEventsUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return result.get();
    }

    PrivateSessionBus bus;

private:
    QStringList connectionNames_;
    std::vector<std::pair<QString, QString>> servedPaths_; // connection name, object path
};

} // namespace kestrovane::test
