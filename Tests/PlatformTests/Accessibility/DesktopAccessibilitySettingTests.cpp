#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"

#include "PlatformTests/PrivateSessionBus.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <future>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// The accessibility bus launcher's org.a11y.Status, as the test sets it.
class FakeAccessibilityStatus final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto arguments = message.arguments();
        if (arguments.value(0).toString() != QLatin1String("org.a11y.Status") ||
            arguments.value(1).toString() != QLatin1String("IsEnabled")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), {}));
        } else if (message.member() == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(enabled))));
        } else if (message.member() == QLatin1String("Set")) {
            if (acceptsChanges) {
                enabled = arguments.value(2).value<QDBusVariant>().variant().toBool();
            }
            connection.send(message.createReply());
        }
        return true;
    }

    bool enabled = false;
    bool acceptsChanges = true;
};

class DesktopAccessibilitySettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing::qtGuiTestApplication(), nullptr);
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    }
    void TearDown() override {
        // Unregistered on this thread: the bus thread closes the connection later and
        // would otherwise reach the fake service after it is destroyed.
        QDBusConnection(QStringLiteral("a11y-launcher")).unregisterObject(QStringLiteral("/org/a11y/bus"));
        QDBusConnection::disconnectFromBus(QStringLiteral("a11y-launcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("a11y-client"));
    }

    void startService() {
        auto connection = bus.connect(QStringLiteral("a11y-launcher"));
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.a11y.Bus")));
        ASSERT_TRUE(connection.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &status));
    }

    // The setting blocks on the bus, whose fake service answers on this thread.
    template <typename Work> auto offThisThread(Work work) {
        auto result = std::async(std::launch::async, std::move(work));
        EXPECT_TRUE(testing::processEventsUntil([&] { return result.wait_for(0s) == std::future_status::ready; }));
        return result.get();
    }

    testing::PrivateSessionBus bus;
    FakeAccessibilityStatus status;
    int settingsOpened = 0;
    DesktopAccessibilitySetting setting{bus.connect(QStringLiteral("a11y-client")), 2000ms, [this] {
                                            ++settingsOpened;
                                            return true;
                                        }};
};

} // namespace

TEST_F(DesktopAccessibilitySettingTest, ReadsTheSwitchAndTurnsItOn) {
    // Registered first: a call would start the real launcher, which the bus can activate.
    startService();
    EXPECT_FALSE(offThisThread([&] { return setting.isEnabled(); }));
    EXPECT_TRUE(offThisThread([&] { return setting.switchOn(); }));
    EXPECT_TRUE(status.enabled);
    EXPECT_TRUE(offThisThread([&] { return setting.isEnabled(); }));
}

TEST_F(DesktopAccessibilitySettingTest, ASwitchThatStaysOffIsReportedAndTheSettingsOpenOnRequest) {
    startService();
    status.acceptsChanges = false;
    EXPECT_FALSE(offThisThread([&] { return setting.switchOn(); }));
    EXPECT_TRUE(setting.openSettings());
    EXPECT_EQ(settingsOpened, 1);
}

} // namespace kestrovane
